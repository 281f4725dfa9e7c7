// How a family of instructions describes itself, at compile time, as rows of the 68020 core's opcode table.
#pragma once

#include <array>
#include <span>

#include "base/types.h"
#include "cpu/m68020/exception.h"
#include "cpu/m68k/encoding.h"

namespace qova::m68020 {

// Entered with the opcode in `ir` and the PC past it. The run loop charges the row's cycles afterwards.
using Handler = void (*)();

// 68000, 68010, 68EC020 and 68020. A variant that lacks the instruction has 0.
using Cycles = std::array<u8, column_count>;

// A row claims every opcode whose bits under `mask` equal `match`.
struct M68020OpcodeRow {
    Handler handler = nullptr;
    u32 mask = 0;
    u32 match = 0;
    Cycles cycles{};
};

// One line of a timing table. It has a cell for each addressing mode, in the order of m68k::Mode:
// "68000/68010/68020", or a dash for a mode that the instruction does not take. Dashes at the end may be
// left out.
struct Timing {
    consteval Timing(const char* line) {
        for (int column = 0; *line != '\0'; ++column) {
            if (*line == '-') {
                ++line;
            } else {
                cells[column] = {take_number(line), take_number(line), take_number(line)};
                modes.add(static_cast<m68k::Mode>(column));
            }
            while (*line == ' ') ++line;
        }
    }

    constexpr Cycles of(m68k::Mode mode) const { return cells[static_cast<int>(m68k::general_form(mode))]; }

    static consteval u8 take_number(const char*& text) {
        int number = 0;
        for (; *text >= '0' && *text <= '9'; ++text) number = 10 * number + (*text - '0');
        if (*text == '/') ++text;
        return static_cast<u8>(number);
    }

    m68k::ModeSet modes = {};
    std::array<Cycles, m68k::encoded_mode_count> cells{};
};

struct SizedTiming {
    Timing byte;
    Timing word;
    Timing longword;

    constexpr Timing of(m68k::Size size) const {
        if (size == m68k::Size::byte) return byte;
        return size == m68k::Size::word ? word : longword;
    }
};

class RowWriter {
public:
    // Without storage it only counts.
    constexpr explicit RowWriter(std::span<M68020OpcodeRow> storage = {}) : storage_(storage) {}

    constexpr size_t count() const { return count_; }

    constexpr void add(m68k::Encoding encoding, Handler handler, Cycles cycles) {
        if (!storage_.empty()) storage_[count_] = {handler, encoding.mask(), encoding.match(), cycles};
        ++count_;
    }

    // A row for each mode of the line, with the handler that []<Mode mode>() gives.
    template <Timing timing, m68k::Size size>
    constexpr void add_modes(m68k::Encoding encoding, auto handler_for) {
        m68k::for_each_mode<timing.modes, size>([&]<m68k::Mode mode>() {
            add(encoding.with(mode), handler_for.template operator()<mode>(), timing.of(mode));
        });
    }

    // The same at all three sizes, with []<Size size, Mode mode>(). The size lies in bits 7-6.
    template <SizedTiming timing>
    constexpr void add_forms(m68k::Encoding encoding, auto handler_for) {
        m68k::for_each_size([&]<m68k::Size size>() {
            add_modes<timing.of(size), size>(encoding.with(size), [&]<m68k::Mode mode>() {
                return handler_for.template operator()<size, mode>();
            });
        });
    }

    // For an instruction whose two operands have the same implied mode, with []<Mode source, Mode
    // destination>(). At byte size that makes four rows, since either register may be A7.
    template <m68k::Mode mode, m68k::Size size>
    constexpr void add_register_pairs(m68k::Encoding encoding, Cycles cycles, auto handler_for) {
        constexpr m68k::ModeSet modes = {mode};
        m68k::for_each_mode_pair<modes, modes, size>([&]<m68k::Mode source, m68k::Mode destination>() {
            add(encoding.with_register_pair(source, destination),
                handler_for.template operator()<source, destination>(), cycles);
        });
    }

private:
    std::span<M68020OpcodeRow> storage_;
    size_t count_ = 0;
};

using Describer = void (*)(RowWriter& rows);

consteval size_t count_rows(Describer describe) {
    RowWriter counter;
    describe(counter);
    return counter.count();
}

// The rows that a function writes, as constant data.
template <Describer describe>
constexpr auto rows_of = [] {
    std::array<M68020OpcodeRow, count_rows(describe)> rows{};
    RowWriter writer(rows);
    describe(writer);
    return rows;
}();

}  // namespace qova::m68020
