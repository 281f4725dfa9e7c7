// The demo's tune and its sound effects.
#include <cmath>

#include "base/text.h"
#include "script.h"

namespace qova::demo {
namespace {

// Builds each sound as a Script, appending register writes and waits in the order they are to be
// heard. music() sets up its channels, marks the loop, then walks the tune step by step through
// play_melody and play_backing; the effects are short runs that end by themselves. The scripts
// share one numbering of channels, and the sample pages come from the SampleRom passed in.
// compose_scripts gathers the results in command order.
enum Track { music_track, jingle_track, shot_track, explosion_track };
enum FmChannel { lead_channel, bass_channel, bell_channel, echo_channel };
enum ToneChannel { jingle_channel, shot_channel };
// The music plays only the first three, so the explosion can sound without cutting off a drum.
enum AdpcmChannel { kick_channel, snare_channel, hat_channel, explosion_channel };

// The second and fourth rows are the operators that are heard, and fm_instrument adds its
// attenuation to those alone; the other two shape their tone.
constexpr FmInstrument lead = {.feedback = 5,
                               .vibrato = 3,
                               .operators = {{0x01, 30, 18, 6, 1, 0x16},
                                             {0x01, 7, 20, 5, 2, 0x17},
                                             {0x32, 38, 20, 8, 2, 0x26},
                                             {0x31, 15, 17, 5, 2, 0x17}}};

constexpr FmInstrument bass = {.feedback = 4,
                               .vibrato = 0,
                               .operators = {{0x01, 24, 31, 13, 5, 0x38},
                                             {0x01, 6, 28, 7, 5, 0x29},
                                             {0x02, 34, 31, 16, 8, 0x68},
                                             {0x01, 13, 28, 8, 6, 0x29}}};

constexpr FmInstrument bell = {.feedback = 0,
                               .vibrato = 0,
                               .operators = {{0x01, 38, 31, 10, 6, 0x45},
                                             {0x01, 12, 27, 10, 7, 0x35},
                                             {0x07, 44, 31, 17, 10, 0x86},
                                             {0x01, 21, 27, 12, 8, 0x46}}};

struct Bar {
    std::string_view root;
    bool minor;
    std::string_view melody;  // eight quavers: a note, "-" to hold it, or "." for a rest
};

// clang-format off
constexpr Bar tune[] = {
    {"A2", true,  "E5  -  -  A4 C5 -  E5 -"},
    {"F2", false, "F5  -  -  E5 C5 -  A4 -"},
    {"C3", false, "G4  -  C5 -  E5 -  G5 -"},
    {"G2", false, "D5  -  -  -  -  -  B4 ."},
    {"A2", true,  "E5  -  -  A4 C5 -  E5 -"},
    {"F2", false, "A5  -  -  G5 F5 -  E5 -"},
    {"C3", false, "E5  -  D5 C5 E5 -  G5 -"},
    {"G2", false, "D5  -  -  -  -  -  .  ."},
    {"F2", false, "A5  -  -  -  G5 -  F5 -"},
    {"G2", false, "G5  -  -  -  D5 -  B4 -"},
    {"E2", true,  "E5  -  -  G5 B5 -  G5 -"},
    {"A2", true,  "A5  -  -  -  E5 -  C5 -"},
    {"D3", true,  "D5  -  F5 -  A5 -  F5 -"},
    {"F2", false, "C6  -  -  A5 F5 -  A5 -"},
    {"G2", false, "B5  -  -  G5 D5 -  G5 -"},
    {"E2", false, "G#5 -  -  -  B4 -  E5 ."},
};

// One character for each semiquaver. The bass has the root low or high; the bell counts up the chord.
constexpr std::string_view kick_pattern  = "x.....x.x.......";
constexpr std::string_view snare_pattern = "....x.......x...";
constexpr std::string_view hat_pattern   = "x.x.x.x.x.x.x.xx";
// L and H start a note, - releases it, and . leaves the last one ringing.
constexpr std::string_view bass_pattern  = "L.-LL.H.L.-LL.H.";
// A digit counts chord notes from the bottom: 0 to 2 are root, third and fifth, 3 to 5 the same an
// octave up.
constexpr std::string_view bell_pattern  = "0123432101234532";
// clang-format on

constexpr int steps_per_bar = 16;
// With 32 ticks to half a second, as music() has it, a step lasts an eighth of a second and a bar
// two seconds.
constexpr int ticks_per_step = 8;

double transposed(double pitch, int semitones) {
    return pitch * std::exp2(semitones / 12.0);
}

// For step 4 of an A minor bar the pattern gives 4, so the result is 12 + 12 + 3 = 27 semitones
// above A2, which is C5.
double bell_pitch(const Bar& bar, int step) {
    const int chord[] = {0, bar.minor ? 3 : 4, 7};
    const int place = bell_pattern[step] - '0';
    return transposed(pitch_of(bar.root), 12 + 12 * (place / 3) + chord[place % 3]);
}

// A hold writes nothing, so the note begun earlier keeps sounding.
void play_melody(Script& script, std::string_view note) {
    if (note == ".") {
        script.fm_release(lead_channel);
    } else if (note != "-") {
        script.fm_note(lead_channel, pitch_of(note));
    }
}

void play_backing(Script& script, const Bar& bar, int step) {
    const double root = pitch_of(bar.root);
    // The pad runs on without a break, so a new bar only changes its rate.
    if (step == 0) script.pad_pitch(root * 2);
    if (bass_pattern[step] == 'L') script.fm_note(bass_channel, root / 2);
    if (bass_pattern[step] == 'H') script.fm_note(bass_channel, root);
    if (bass_pattern[step] == '-') script.fm_release(bass_channel);

    // The bell's notes go to the left and the right in turn, so that each rings on under the next.
    script.fm_note(step % 2 == 0 ? bell_channel : echo_channel, bell_pitch(bar, step));

    if (kick_pattern[step] == 'x') script.adpcm_play(kick_channel);
    if (snare_pattern[step] == 'x') script.adpcm_play(snare_channel);
    if (hat_pattern[step] == 'x') script.adpcm_play(hat_channel);
}

Script music(const SampleRom& samples) {
    Script script("music", music_track);

    // A lone A at 440 Hz, for half a second.
    script.fm_instrument(bell_channel, bell, Pan::center, -8);
    script.fm_note(bell_channel, pitch_of("A4"));
    script.wait(32);

    script.fm_instrument(lead_channel, lead, Pan::center);
    script.fm_instrument(bass_channel, bass, Pan::center);
    // The lone A left this channel centred and louder by 8, so it is set up again, and only after
    // the wait, or that tone would change.
    script.fm_instrument(bell_channel, bell, Pan::left);
    script.fm_instrument(echo_channel, bell, Pan::right);
    script.adpcm_sample(kick_channel, samples.kick, Pan::center, 26);
    script.adpcm_sample(snare_channel, samples.snare, Pan::center, 23);
    script.adpcm_sample(hat_channel, samples.hat, Pan::center, 17);
    script.pad_start(samples.pad, pitch_of(tune[0].root) * 2, 64);

    // The loop comes back to here, so the setup above and the start of the pad happen once.
    script.mark_loop();
    for (const Bar& bar : tune) {
        const std::vector<std::string_view> melody = split(bar.melody, " ");
        for (int step = 0; step < steps_per_bar; ++step) {
            // Melody pieces are quavers, two steps each: steps 14 and 15 belong to piece 7, so a
            // bar needs eight.
            if (step % 2 == 0) play_melody(script, melody[step / 2]);
            play_backing(script, bar, step);
            script.wait(ticks_per_step);
        }
    }
    return script;
}

// A run of notes on a tone channel, of which the last dies away.
Script jingle(std::string_view name, std::string_view notes, int ticks_per_note) {
    constexpr int loudness = 10;
    Script script(name, jingle_track);
    double pitch = 0;
    for (const std::string_view note : split(notes, " ")) {
        pitch = pitch_of(note);
        script.tone(jingle_channel, pitch, loudness);
        script.wait(ticks_per_note);
    }
    // A tone has no release of its own, so ten steps take the volume from 9 to 0; without the last
    // one it would sound on.
    for (int volume = loudness - 1; volume >= 0; --volume) {
        script.tone(jingle_channel, pitch, volume);
        script.wait(2);
    }
    return script;
}

Script shot() {
    Script script("shot", shot_track);
    double pitch = 1800;
    // Ten ticks in all, the pitch falling from 1800 Hz to about 242 Hz as the volume reaches 0.
    for (int volume = 9; volume >= 0; --volume, pitch *= 0.8) {
        script.tone(shot_channel, pitch, volume);
        script.wait(1);
    }
    return script;
}

Script explosion(const SampleRom& samples) {
    Script script("explosion", explosion_track);
    // every_channel puts its own level of 4 on this channel, so sample and level are written
    // before each play.
    script.adpcm_sample(explosion_channel, samples.explosion, Pan::center, 28);
    script.adpcm_play(explosion_channel);
    return script;
}

// One long chord with every channel of the chip in it. The samples start again before any of them ends.
Script every_channel(const SampleRom& samples) {
    constexpr std::string_view chord[] = {"A2", "E3", "A3", "C4", "E4", "A4", "C5"};
    Script script("every_channel", music_track);
    for (int channel = 0; channel < 4; ++channel) script.fm_instrument(channel, lead, Pan::center, 8);
    // The FM channels take the four lowest notes of the chord, and these hold the three highest
    // right through the loop.
    for (int channel = 0; channel < 3; ++channel) script.tone(channel, pitch_of(chord[4 + channel]), 6);
    for (int channel = 0; channel < 6; ++channel) {
        script.adpcm_sample(channel, samples.explosion, Pan::center, 4);
    }
    script.pad_start(samples.pad, pitch_of("A3"), 64);

    script.mark_loop();
    for (int channel = 0; channel < 4; ++channel) script.fm_note(channel, pitch_of(chord[channel]));
    for (int channel = 0; channel < 6; ++channel) script.adpcm_play(channel);
    script.wait(45);
    return script;
}

}  // namespace

// In the order of common/sound_commands.h.
std::vector<Script> compose_scripts(const SampleRom& samples) {
    // Each name becomes a label in the assembly source, so no two may be the same.
    return {music(samples),
            jingle("coin", "E5 A5 E6", 4),
            jingle("start", "A4 C5 E5 A5 C6 E6 A6", 4),
            shot(),
            jingle("ring", "A5 C6 E6 A6", 2),
            explosion(samples),
            every_channel(samples)};
}

}  // namespace qova::demo
