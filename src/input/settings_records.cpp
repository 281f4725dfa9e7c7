// Reads and writes the records of settings files.
#include "input/settings_records.h"

#include <optional>

#include "base/bits.h"
#include "input/code_table.h"

namespace qova {
namespace {

// The keys, and the joystick inputs, of a sequence in formats 5, 6 and 7.
constexpr int old_group_lengths[] = {1, 2, 8};

// The old numbering counts the standard codes of each device from here. "Other" and "none" follow them.
constexpr u16 first_old_standard_code = 0xff01;

struct OldCode {
    u16 old_code;
    InputCode code;
};

// These rows are searched before the counted range, which would otherwise claim the numbers from
// 0xfffb up.
constexpr OldCode old_special_codes[] = {
    {0x0000, CODE_NONE},     {0xffff, CODE_DEFAULT}, {0xfffe, CODE_NONE},
    {0xfffd, CODE_PREVIOUS}, {0xfffc, CODE_NOT},     {0xfffb, CODE_OR},
};

// Nothing for a number that is the host's own code of an input.
std::optional<InputCode> translate_old_code(u16 old_code, InputCode first, InputCode last) {
    for (const OldCode& row : old_special_codes) {
        if (row.old_code == old_code) return row.code;
    }
    if (old_code < first_old_standard_code) return std::nullopt;

    // 0xff01 is `first`, 0xff02 the code after it, and so on. The codes from `first` to `last`
    // must keep their order and have no gaps, or old files would load with the wrong inputs.
    const InputCode code = first + (old_code - first_old_standard_code);
    if (code <= last) return code;
    if (code == last + 1) return CODE_OTHER;
    if (code == last + 2) return CODE_NONE;
    // A number beyond "none" is left to the host's lookup in the callers, like the low numbers.
    return std::nullopt;
}

InputCode old_key_code_translate(u16 old_code) {
    const auto code = translate_old_code(old_code, KEY_A, KEY_CAPS_LOCK);
    return code ? *code : input_code_for_os_key(old_code);
}

InputCode old_joy_code_translate(u16 old_code) {
    const auto code = translate_old_code(old_code, JOY1_LEFT, JOY4_BUTTON6);
    return code ? *code : input_code_for_os_joy(old_code);
}

// Only groups that begin like this can be alternatives of one another.
bool starts_plain_group(InputCode code) {
    return is_standard_code(code) || code == CODE_NOT;
}

}  // namespace

template <class Number>
Number SettingsReader::read_number() {
    // A short read consumes nothing and gives 0, so only the flags tell it from a stored zero.
    // cut_short_ marks this case alone, while failed_ is also set for a bad sequence.
    if (rest_.size() < sizeof(Number)) {
        failed_ = cut_short_ = true;
        return 0;
    }
    const Number number = load_be<Number>(rest_.data());
    rest_ = rest_.subspan(sizeof(Number));
    return number;
}

u16 SettingsReader::read_u16() {
    return read_number<u16>();
}

u32 SettingsReader::read_u32() {
    return read_number<u32>();
}

void SettingsReader::append(InputSequence& seq, InputCode code) {
    // InputSequence::append accepts CODE_NONE without storing it, so an unknown code would vanish
    // unnoticed if it were not refused here.
    if (code == CODE_NONE || !seq.append(code)) failed_ = true;
}

InputSequence SettingsReader::read_seq() {
    if (format_ == newest_settings_format) return read_seq_v8();

    InputSequence seq;
    read_old_group(seq, old_key_code_translate);
    read_old_group(seq, old_joy_code_translate);
    return seq;
}

InputSequence SettingsReader::read_seq_v8() {
    InputSequence seq;
    // The count comes from the file and may be up to 65535; the first failure ends the loop, at
    // the latest when the sequence is full. The reader then stands inside the record, not at the
    // next one.
    for (int left = read_u16(); left > 0 && !failed_; --left) append(seq, input_code_from_saved(read_u32()));
    return seq;
}

// The keys and the joystick inputs of an old record become two alternatives.
void SettingsReader::read_old_group(InputSequence& seq, Translate translate) {
    const InputCode first = translate(read_u16());
    // Keys at default with a joystick group of real codes yield the joystick codes alone. If the
    // joystick group is "none", the default stays.
    if (seq == InputSequence{CODE_DEFAULT} && starts_plain_group(first)) input_seq_clear(seq);

    // Two groups that both say default are not joined, so the sequence remains a single
    // CODE_DEFAULT.
    const bool can_join = seq.empty() || (starts_plain_group(seq.first()) && starts_plain_group(first));
    bool storing = first != CODE_NONE && can_join;
    if (storing) {
        if (!seq.empty()) append(seq, CODE_OR);
        append(seq, first);
    }
    // Groups have a fixed length, two numbers each in format 6, so the rest is read even when
    // nothing more is stored; stopping early would misplace every later field. The first CODE_NONE
    // ends the storing for good.
    for (int i = 1; i < old_group_lengths[format_ - oldest_settings_format]; ++i) {
        const u16 old_code = read_u16();
        const InputCode code = storing ? translate(old_code) : CODE_NONE;
        storing = code != CODE_NONE;
        if (storing) append(seq, code);
    }
}

// The order of the reads is the layout that write_port produces. The name is not in the file and
// stays empty.
InputPort SettingsReader::read_port() {
    InputPort port;
    port.type = read_u32();
    port.mask = read_u16();
    port.default_value = read_u16();
    port.seq = read_seq();
    return port;
}

void SettingsWriter::write_u16(u16 number) {
    // The high byte goes first, as load_be expects in read_number: 0x1234 is written as 0x12,
    // 0x34.
    bytes_.push_back(static_cast<u8>(number >> 8));
    bytes_.push_back(static_cast<u8>(number));
}

void SettingsWriter::write_u32(u32 number) {
    write_u16(static_cast<u16>(number >> 16));
    write_u16(static_cast<u16>(number));
}

void SettingsWriter::write_seq(const InputSequence& seq) {
    // This is the layout of read_seq_v8, a count and then 32 bits for each code. The older layouts
    // are only read, not written.
    write_u16(static_cast<u16>(seq.size()));
    for (const InputCode code : seq.codes()) write_u32(input_code_to_saved(code));
}

void SettingsWriter::write_port(const InputPort& port) {
    write_u32(port.type);
    write_u16(port.mask);
    write_u16(port.default_value);
    write_seq(port.seq);
}

}  // namespace qova
