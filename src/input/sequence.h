// Input sequences: the combinations of codes that drive a control, such as "Left or J1 left" and
// "F11 not Left Ctrl".
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "input/codes.h"

namespace qova {

// Alternatives separated by CODE_OR. An alternative holds when all its codes are down, except for
// those behind a CODE_NOT, which must be up.
class InputSequence {
public:
    static constexpr size_t capacity = 16;

    constexpr InputSequence() { slots_.fill(CODE_NONE); }
    constexpr InputSequence(std::initializer_list<InputCode> codes) : InputSequence() {
        for (const InputCode code : codes) append(code);
    }

    // Adds a code at the end; false when the sequence is full. Adding CODE_NONE changes nothing.
    constexpr bool append(InputCode code) {
        if (size() == capacity) return false;
        slots_[size()] = code;
        return true;
    }

    constexpr size_t size() const {
        return static_cast<size_t>(std::ranges::find(slots_, CODE_NONE) - slots_.begin());
    }
    constexpr bool empty() const { return first() == CODE_NONE; }
    constexpr InputCode first() const { return slots_[0]; }

    constexpr std::span<const InputCode> codes() const { return {slots_.data(), size()}; }
    constexpr std::span<InputCode> codes() { return {slots_.data(), size()}; }

    constexpr bool operator==(const InputSequence&) const = default;

private:
    std::array<InputCode, capacity> slots_{};
};

constexpr void input_seq_clear(InputSequence& seq) {
    seq = {};
}

constexpr void input_seq_set_1(InputSequence& seq, InputCode a) {
    seq = {a};
}

constexpr void input_seq_set_2(InputSequence& seq, InputCode a, InputCode b) {
    seq = {a, b};
}

constexpr void input_seq_set_3(InputSequence& seq, InputCode a, InputCode b, InputCode c) {
    seq = {a, b, c};
}

// A code whose press has been consumed (by input_code_pressed_once, say) counts as up.
bool input_seq_is_pressed(const InputSequence& seq);

// The names of the codes joined by blanks, or "None". Names that would make the text longer than
// `max_length` are left out.
std::string input_seq_name(const InputSequence& seq, size_t max_length = std::string::npos);

}  // namespace qova
