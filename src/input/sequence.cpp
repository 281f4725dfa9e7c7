// Evaluating and naming input sequences.
#include "input/sequence.h"

#include "input/code_table.h"

namespace qova {

// Tests a sequence against the inputs, and spells it out for display. The test runs from left to
// right: CODE_NOT inverts only the code behind it, and CODE_OR ends the test if the alternative
// before it held, or else starts afresh. An alternative without codes does not hold, so an empty
// sequence is never pressed.
bool input_seq_is_pressed(const InputSequence& seq) {
    bool holds = true;
    bool has_codes = false;
    bool invert = false;
    for (const InputCode code : seq.codes()) {
        if (code == CODE_NOT) {
            invert = !invert;
        } else if (code == CODE_OR) {
            if (holds && has_codes) return true;
            holds = true;
            has_codes = false;
        } else {
            holds = holds && input_code_pressed_unconsumed(code) != invert;
            has_codes = true;
            invert = false;
        }
    }
    return holds && has_codes;
}

std::string input_seq_name(const InputSequence& seq, size_t max_length) {
    std::string text;
    const auto append_if_room = [&](std::string_view piece) {
        if (text.size() + piece.size() <= max_length) text += piece;
    };

    std::string_view separator;
    for (const InputCode code : seq.codes()) {
        append_if_room(separator);
        append_if_room(input_code_name(code));
        separator = " ";
    }
    // Reached for an empty sequence, and also when no name fitted.
    if (text.empty()) append_if_room(input_code_name(CODE_NONE));
    return text;
}

}  // namespace qova
