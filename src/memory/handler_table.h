// What each handler number of a lookup table stands for: host memory, or a function.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "base/log.h"
#include "machine/address_map.h"
#include "memory/lookup_table.h"

namespace qova {

// `Handler` is ReadHandler or WriteHandler.
//
// The table has a row for every value of a lookup entry, subtable numbers included, and a row that is not
// plain memory has a direct limit of 0. One comparison with that limit therefore tells a bus both that it
// may touch host memory and that the access lies inside it. The columns are separate arrays because a
// handler number indexes those without being scaled first.
template <class Handler>
class HandlerTable {
public:
    // Subtracted from an address to give the offset into the memory, or the offset for the function.
    u32 offset(u8 number) const { return offset_[number]; }
    // A whole bus word fits into the memory at every offset below this.
    u32 direct_limit(u8 number) const { return direct_limit_[number]; }
    std::span<u8> memory(u8 number) const { return {data_[number], size_[number]}; }

    // Null when the row is memory.
    template <class Function>
    const Function* function(u8 number) const {
        return std::get_if<Function>(&handlers_[number]);
    }
    bool is_memory(u8 number) const { return std::holds_alternative<StaticHandler>(handlers_[number]); }

    void set_offset(u8 number, u32 offset) { offset_[number] = offset; }

    // Has no effect on a row that was given a function.
    void set_memory(u8 number, std::span<u8> memory, u32 word_size) {
        if (!is_memory(number)) return;
        const auto size = static_cast<u32>(std::min<size_t>(memory.size(), std::numeric_limits<u32>::max()));
        data_[number] = memory.data();
        size_[number] = size;
        direct_limit_[number] = size < word_size ? 0 : size - (word_size - 1);
    }

    void set_function(u8 number, Handler function) {
        set_memory(number, {}, 1);
        handlers_[number] = function;
    }

    // The number of a function for a range at `start`. Each pair of the two takes one row, for good.
    u8 claim(Handler function, u32 start) {
        for (u8 number = first_installed_handler; number < first_subtable; ++number) {
            if (is_memory(number)) {
                handlers_[number] = function;
                offset_[number] = start;
            }
            if (handlers_[number] == function && offset_[number] == start) return number;
        }
        fatal_error("error: ran out of memory handlers\n");
    }

private:
    std::array<u32, lookup_entry_values> offset_{};
    std::array<u32, lookup_entry_values> direct_limit_{};
    std::array<u8*, lookup_entry_values> data_{};
    std::array<u32, lookup_entry_values> size_{};
    std::array<Handler, first_subtable> handlers_{};
};

}  // namespace qova
