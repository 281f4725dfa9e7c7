// The recorder behind the key-assignment menus.
#include "input/sequence_recorder.h"

#include "input/code_table.h"
#include "input/ui_keys.h"
#include "osd/clock.h"

namespace qova {
namespace {

// Gathers codes over many frames and touches the caller's sequence only when the recording is
// over. input_seq_record_start must run first, because it clears the shared seq_recorder. Each
// later call looks for a cancel, then for the end, and only then takes at most one new code, so a
// full recording is stored before another code could be added.
constexpr int finishing_pause_ms = 666;

struct SeqRecorder {
    InputSequence recorded;
    i64 last_press = 0;  // ticks
} seq_recorder;

// Every alternative needs a code that must be down, and an operator needs something to act on.
bool is_well_formed(const InputSequence& seq) {
    bool has_positive = false;
    bool after_not = false;
    bool after_operand = false;
    for (const InputCode code : seq.codes()) {
        if (code == CODE_NOT) {
            if (after_not) return false;
            after_not = true;
            after_operand = false;
        } else if (code == CODE_OR) {
            // Refuses "A or or B", and also "not A or B", whose first alternative would hold with
            // nothing pressed.
            if (!after_operand || !has_positive) return false;
            has_positive = false;
            after_operand = false;
        } else {
            has_positive = has_positive || !after_not;
            after_not = false;
            after_operand = true;
        }
    }
    return has_positive && after_operand;
}

bool recording_is_over() {
    const InputSequence& recorded = seq_recorder.recorded;
    // The pause runs from the last press, so before the first one the recorder waits without
    // limit.
    if (recorded.empty()) return false;
    return recorded.size() == InputSequence::capacity ||
           cycle_counter() - seq_recorder.last_press > cycles_per_second * finishing_pause_ms / 1000;
}

void store_recording(InputSequence& seq, bool replace) {
    const InputSequence& recorded = seq_recorder.recorded;
    // The 1 is for the CODE_OR. Behind 10 old codes, 5 new ones just fill the 16 slots; with 6,
    // the old ones are dropped.
    if (replace || seq.size() + 1 + recorded.size() > InputSequence::capacity) input_seq_clear(seq);
    if (!seq.empty()) seq.append(CODE_OR);
    for (const InputCode code : recorded.codes()) seq.append(code);
    // The joined sequence is checked as a whole, so a recording that makes no sense also clears
    // the older alternatives.
    if (!is_well_formed(seq)) input_seq_clear(seq);
}

void record_code(InputCode code) {
    const std::span<InputCode> codes = seq_recorder.recorded.codes();
    // A second press of A turns the recorded A into CODE_NOT and adds A behind it. A third gives
    // "not not A", which is_well_formed refuses.
    if (!codes.empty() && codes.back() == code) codes.back() = CODE_NOT;
    seq_recorder.recorded.append(code);
    seq_recorder.last_press = cycle_counter();
}

}  // namespace

void input_seq_record_start() {
    seq_recorder = {};
    input_code_consume_all();
}

RecordResult input_seq_record(InputSequence& seq, bool replace) {
    if (ui_key_pressed_once(IPT_UI_CANCEL)) return RecordResult::cancelled;
    if (recording_is_over()) {
        store_recording(seq, replace);
        return RecordResult::finished;
    }
    if (const InputCode code = input_code_read_async(); code != CODE_NONE) record_code(code);
    return RecordResult::recording;
}

}  // namespace qova
