// The records that settings files are made of: big-endian numbers, input sequences and port entries.
// Four formats are read, and the newest is written.
#pragma once

#include <span>
#include <vector>

#include "input/ports.h"

namespace qova {

// Formats 5, 6 and 7 give a sequence 1, 2 and 8 keys and as many joystick inputs, in an older numbering.
// Format 8 stores it as it is.
constexpr int oldest_settings_format = 5;
constexpr int newest_settings_format = 8;

// A read that meets the end of the bytes, or a record that cannot be, marks the reader as failed. What it
// gives from then on means nothing, so a caller reads everything first and then asks failed() once.
class SettingsReader {
public:
    SettingsReader(std::span<const u8> bytes, int format) : rest_(bytes), format_(format) {}

    u16 read_u16();
    u32 read_u32();
    InputSequence read_seq();
    InputPort read_port();  // a file stores no names

    bool failed() const { return failed_; }
    // Whether that was because the bytes ended.
    bool cut_short() const { return cut_short_; }
    std::span<const u8> rest() const { return rest_; }

private:
    using Translate = InputCode (*)(u16 old_code);

    template <class Number>
    Number read_number();
    InputSequence read_seq_v8();
    void read_old_group(InputSequence& seq, Translate translate);
    void append(InputSequence& seq, InputCode code);

    std::span<const u8> rest_;
    int format_;
    bool failed_ = false;
    bool cut_short_ = false;
};

class SettingsWriter {
public:
    void write_u16(u16 number);
    void write_u32(u32 number);
    void write_seq(const InputSequence& seq);
    void write_port(const InputPort& port);

    std::span<const u8> bytes() const { return bytes_; }

private:
    std::vector<u8> bytes_;
};

}  // namespace qova
