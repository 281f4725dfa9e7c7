// Scripts for the sound driver: timed writes to the YM2610, put together from notes and instruments.
#pragma once

#include <string>
#include <string_view>

#include "samples.h"

namespace qova::demo {

// The pitch in Hz of a note such as "A4" or "G#5".
double pitch_of(std::string_view note);

struct FmOperator {
    u8 detune_and_multiple;
    u8 attenuation;  // in steps of 0.75 dB
    u8 attack, decay, sustain_decay;
    u8 sustain_level_and_release;
};

// Two pairs of operators; in each, the first modulates the second.
struct FmInstrument {
    u8 feedback;
    u8 vibrato;
    FmOperator operators[4];
};

enum class Pan : u8 { right = 0x40, left = 0x80, center = 0xc0 };

// FM channels are numbered 0-3, tone channels 0-2 and ADPCM-A channels 0-5. A tick is a 60th of a second.
class Script {
public:
    // `track` is the one of the driver's tracks that the script takes over when it starts.
    Script(std::string_view name, int track) : name_(name), track_(track) {}

    void wait(int ticks);

    // At its end, the script goes on from here.
    void mark_loop();

    void fm_instrument(int channel, const FmInstrument& instrument, Pan pan, int attenuation = 0);
    void fm_note(int channel, double pitch);
    void fm_release(int channel);

    // The volume is 0-15.
    void tone(int channel, double pitch, int volume);

    // The level is 0-31.
    void adpcm_sample(int channel, Sample sample, Pan pan, int level);
    void adpcm_play(int channel);

    void pad_start(Sample sample, double pitch, int volume);
    void pad_pitch(double pitch);

    // The script's row of the driver's command table, and the script itself, in assembly language.
    std::string table_row() const;
    std::string source() const;

private:
    enum class Port { a, b };

    void write(Port port, int address, int value);
    void write_word(Port port, int low_address, int high_address, int value);
    void write_fm(int channel, int address, int value);

    std::string name_;
    int track_;
    std::string lines_;
    bool loops_ = false;
};

// The scripts in the order of their commands.
std::vector<Script> compose_scripts(const SampleRom& samples);

}  // namespace qova::demo
