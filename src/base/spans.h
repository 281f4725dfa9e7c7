// Spans whose offsets and lengths may not fit.
#pragma once

#include <algorithm>
#include <span>

#include "base/types.h"

namespace qova {

// Empty if it starts past the end.
template <class T>
constexpr std::span<T> from_offset(std::span<T> whole, size_t offset) {
    return whole.subspan(std::min(offset, whole.size()));
}

inline void copy_what_fits(std::span<const u8> from, std::span<u8> to) {
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace qova
