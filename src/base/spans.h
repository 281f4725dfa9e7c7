// Parts of a span, for offsets that may lie past its end.
#pragma once

#include <algorithm>
#include <span>

namespace qova {

// Empty if it starts past the end.
template <class T>
constexpr std::span<T> from_offset(std::span<T> whole, std::size_t offset) {
    return whole.subspan(std::min(offset, whole.size()));
}

}  // namespace qova
