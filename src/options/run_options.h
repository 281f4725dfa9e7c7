// The option values that the emulator reads while a game runs. The configuration fills them in; the
// initial values are the options' defaults.
#pragma once

namespace qova {

struct RunOptions {
    bool debug = false;
    bool cheat = false;
    bool verbose = false;

    int samplerate = 44100;  // 0 while sound is off
    bool use_samples = true;
    bool use_filter = true;
    int attenuation = 0;  // of the sound output, in dB: -32 to 0

    int color_depth = 0;  // 0 leaves the choice to the board
    float gamma = 1.0f;
    int vector_width = 0;  // 0 until the game starts, unless a resolution was asked for
    int vector_height = 0;
    int debug_width = 640;
    int debug_height = 480;

    bool norotate = false;
    bool ror = false;
    bool rol = false;
    bool flipx = false;
    bool flipy = false;

    int beam = 0x10000;    // width of a vector, 16.16 fixed point
    float flicker = 0.0f;  // in percent
    bool translucency = true;
    bool antialias = true;
    bool use_artwork = true;
};

inline RunOptions run_options;

}  // namespace qova
