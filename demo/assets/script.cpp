// Turns notes into YM2610 registers. The macros that the scripts are written in belong to sound/driver.s.
#include "script.h"

#include <cmath>

#include "base/text.h"

namespace qova::demo {
namespace {

// Builds up assembly text, not sound: calls append lines to lines_ in the order they are to run.
// Notes and settings are worked into register values, which pass through write, write_word or
// write_fm and come out as one write_a or write_b line per byte. source() then puts the name in
// front and a jump or an end behind, and table_row() gives the script's entry in the command
// table.
constexpr double chip_clock = 8'000'000;
constexpr double chip_rate = chip_clock / 144;

// Port A.
constexpr int tone_period = 0x00;
constexpr int tone_volume = 0x08;
constexpr int delta_t_control = 0x10;
constexpr int delta_t_pan = 0x11;
constexpr int delta_t_start = 0x12;
constexpr int delta_t_end = 0x14;
constexpr int delta_t_rate = 0x19;
constexpr int delta_t_volume = 0x1b;
// Port A keys all four FM channels, even the two whose other registers are on port B.
constexpr int fm_keys = 0x28;

// Port B.
constexpr int adpcm_keys = 0x00;
constexpr int adpcm_level = 0x08;
// Low bytes go here plus the channel, high bytes eight further on.
constexpr int adpcm_start = 0x10;
constexpr int adpcm_end = 0x20;

// Both ports, for two FM channels each.
constexpr int fm_multiple = 0x30;
constexpr int fm_attenuation = 0x40;
constexpr int fm_attack = 0x50;
constexpr int fm_decay = 0x60;
constexpr int fm_sustain_decay = 0x70;
constexpr int fm_release_rate = 0x80;
constexpr int fm_pitch_low = 0xa0;
constexpr int fm_pitch_high = 0xa4;
constexpr int fm_algorithm = 0xb0;
constexpr int fm_pan = 0xb4;

// The chip has room for six FM channels, of which the first and the fourth are not there.
constexpr int fm_key_codes[] = {1, 2, 5, 6};

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

double pitch_of(std::string_view note) {
    constexpr std::string_view scale = "C.D.EF.G.A.B";
    // The place in the string is the semitone, so G#5 is 7 + 1 = 8 and comes to about 831 Hz. A
    // note must be a capital letter, an optional # and one digit.
    const int semitone = static_cast<int>(scale.find(note.front())) + (note[1] == '#');
    const int octave = note.back() - '0';
    return 440 * std::exp2(octave - 4 + (semitone - 9) / 12.0);
}

void Script::wait(int ticks) {
    lines_ += string_printf("        pause %d\n", ticks);
}

void Script::mark_loop() {
    // One call per script, since a second would define the same label twice.
    lines_ += name_ + "_loop:\n";
    loops_ = true;
}

void Script::fm_instrument(int channel, const FmInstrument& instrument, Pan pan, int attenuation) {
    constexpr int two_pairs = 4;
    constexpr int operator_offsets[] = {0, 8, 4, 12};
    for (int index = 0; index < 4; ++index) {
        const FmOperator& op = instrument.operators[index];
        const int offset = operator_offsets[index];
        // Attenuating only the operators that are heard changes the loudness but not the timbre.
        const bool is_heard = index % 2 == 1;
        write_fm(channel, fm_multiple + offset, op.detune_and_multiple);
        write_fm(channel, fm_attenuation + offset, op.attenuation + (is_heard ? attenuation : 0));
        write_fm(channel, fm_attack + offset, op.attack);
        write_fm(channel, fm_decay + offset, op.decay);
        write_fm(channel, fm_sustain_decay + offset, op.sustain_decay);
        write_fm(channel, fm_release_rate + offset, op.sustain_level_and_release);
    }
    write_fm(channel, fm_algorithm, instrument.feedback << 3 | two_pairs);
    write_fm(channel, fm_pan, static_cast<int>(pan) | instrument.vibrato);
}

void Script::fm_note(int channel, double pitch) {
    double number = pitch * (1 << 21) / chip_rate;
    int octave = 0;
    // 440 Hz gives 16609, halved four times to 1038, so the word is 0x240e. Above about 4.4 kHz
    // the octave would outgrow its three bits.
    for (; number > 1300; number /= 2) ++octave;
    const int word = octave << 11 | rounded(number);
    // The key has to go up first, or the new note would not start its envelope again. The chip
    // holds the high byte of the pitch until the low one comes, so that order matters too.
    fm_release(channel);
    write_fm(channel, fm_pitch_high, word >> 8);
    write_fm(channel, fm_pitch_low, word & 0xff);
    write(Port::a, fm_keys, 0xf0 | fm_key_codes[channel]);
}

void Script::fm_release(int channel) {
    write(Port::a, fm_keys, fm_key_codes[channel]);
}

void Script::tone(int channel, double pitch, int volume) {
    const int address = tone_period + 2 * channel;
    // A4 gives 125000 / 440, rounded to 284. The pitch must not be 0.
    write_word(Port::a, address, address + 1, rounded(chip_clock / 64 / pitch));
    write(Port::a, tone_volume + channel, volume);
}

void Script::adpcm_sample(int channel, Sample sample, Pan pan, int level) {
    write(Port::b, adpcm_level + channel, static_cast<int>(pan) | level);
    write_word(Port::b, adpcm_start + channel, adpcm_start + 8 + channel, sample.first_page);
    write_word(Port::b, adpcm_end + channel, adpcm_end + 8 + channel, sample.last_page);
}

void Script::adpcm_play(int channel) {
    write(Port::b, adpcm_keys, 1 << channel);
}

void Script::pad_start(Sample sample, double pitch, int volume) {
    constexpr int start_and_repeat = 0x90;
    write(Port::a, delta_t_pan, static_cast<int>(Pan::center));
    write_word(Port::a, delta_t_start, delta_t_start + 1, sample.first_page);
    write_word(Port::a, delta_t_end, delta_t_end + 1, sample.last_page);
    write(Port::a, delta_t_volume, volume);
    pad_pitch(pitch);
    // This starts the playback, so it comes after the pages, the volume and the rate.
    write(Port::a, delta_t_control, start_and_repeat);
}

void Script::pad_pitch(double pitch) {
    // The rate is the advance for each chip sample in 65536ths: 220 Hz gives 33219. It has to fit
    // 16 bits, so pitches stay below about 434 Hz.
    write_word(Port::a, delta_t_rate, delta_t_rate + 1, rounded(pitch * pad_period / chip_rate * 0x10000));
}

std::string Script::table_row() const {
    return string_printf("        command %d, %s\n", track_, name_.c_str());
}

std::string Script::source() const {
    const std::string ending = loops_ ? "        go_to " + name_ + "_loop\n" : "        finish\n";
    return name_ + ":\n" + lines_ + ending;
}

void Script::write(Port port, int address, int value) {
    lines_ += string_printf("        write_%c 0x%02x, 0x%02x\n", port == Port::a ? 'a' : 'b', address, value);
}

void Script::write_word(Port port, int low_address, int high_address, int value) {
    write(port, low_address, value & 0xff);
    write(port, high_address, value >> 8);
}

void Script::write_fm(int channel, int address, int value) {
    // Key codes 1 and 5 both lead to register column 1, the first on port A and the second on port
    // B.
    write(channel < 2 ? Port::a : Port::b, address + (fm_key_codes[channel] & 3), value);
}

}  // namespace qova::demo
