// Records what a chip puts on its outputs.
#pragma once

#include <string>
#include <utility>

#include "base/text.h"

namespace qova {

inline std::string probe_trace;

// The outputs since the last call, as "name=hex" in order, with blanks between them.
inline std::string take_trace() {
    return std::exchange(probe_trace, {});
}

template <char name, class Value>
void probe(Value value) {
    probe_trace +=
        string_printf("%s%c=%x", probe_trace.empty() ? "" : " ", name, static_cast<unsigned>(value));
}

template <char name>
void probe_handler(u32 /*offset*/, u8 data) {
    probe<name>(data);
}

}  // namespace qova
