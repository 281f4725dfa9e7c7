// A YM2610 as the Neo-Geo has it, and register writes that set every part of it going.
#pragma once

#include <random>

#include "sound/ym2610/ym2610.h"
#include "support/sound_machine.h"

namespace qova {

inline bool ym2610_irq = false;

inline constexpr Ym2610Config test_ym2610_config = {
    .ssg = {.num = 1, .clock = 8'000'000, .levels = {mixer_level_word(15, MIXER_PAN_CENTER, 2)}},
    .irq_handlers = {[](bool asserted) { ym2610_irq = asserted; }},
    .deltat_region = {REGION_SOUND1},
    .adpcma_region = {REGION_SOUND1},
    .fm_levels = {stereo_level_words(mixer_level_word(100, MIXER_PAN_LEFT),
                                     mixer_level_word(100, MIXER_PAN_RIGHT))},
};

// Its sample ROM holds noise.
class Ym2610Machine : public SoundMachine {
public:
    explicit Ym2610Machine(u32 rom_size = 0x100000) {
        ym2610_irq = false;
        board.sound_attributes = SOUND_SUPPORTS_STEREO;
        board.sound = {{{SOUND_YM2610, &test_ym2610_config}}};
        std::minstd_rand random;
        for (u8& byte : add_region(REGION_SOUND1, rom_size)) byte = static_cast<u8>(random());
    }
};

// Registers from 0x100 up are port B's.
inline void ym2610_set(int reg, int value) {
    const int port = reg & 0x100 ? 2 : 0;
    ym2610_write_port(0, port, static_cast<u8>(reg));
    ym2610_write_port(0, port + 1, static_cast<u8>(value));
}

inline void ym2610_set(std::initializer_list<std::pair<int, int>> writes) {
    for (const auto& [reg, value] : writes) ym2610_set(reg, value);
}

// Four FM notes with tremolo and vibrato, which last until their keys are released.
inline void ym2610_play_fm() {
    ym2610_set(0x22, 0x0b);
    for (int voice = 0; const int channel : {0x001, 0x002, 0x101, 0x102}) {
        for (int reg = channel; reg < channel + 0x10; reg += 4) {
            ym2610_set({{0x30 + reg, 0x11 + reg % 16 / 4},
                        {0x40 + reg, 0x18},
                        {0x50 + reg, 0x54},
                        {0x60 + reg, 0x84},
                        {0x80 + reg, 0x2f}});
        }
        ym2610_set({{0xa4 + channel, 0x1a + 8 * voice},
                    {0xa0 + channel, 0x69},
                    {0xb0 + channel, 0x28 + 2 * voice},
                    {0xb4 + channel, 0x13 + 0x40 * (1 + voice % 3)}});
        ym2610_set(0x28, 0xf0 | (channel & 3) | (channel >> 6));
        ++voice;
    }
}

// Three tones, one with noise and one with the envelope.
inline void ym2610_play_ssg() {
    ym2610_set({{0, 0x1c},
                {1, 0x01},
                {2, 0xbe},
                {4, 0x38},
                {5, 0x02},
                {6, 0x08},
                {7, 0x18},
                {8, 0x0c},
                {9, 0x10},
                {10, 0x0a},
                {11, 0x40},
                {12, 0x01},
                {13, 0x0e}});
}

// Six ADPCM-A voices that last `length` blocks of 256 bytes, and a Delta-T loop.
inline void ym2610_play_adpcm(int length) {
    ym2610_set(0x101, 0x30);
    for (int channel = 0; channel < 6; ++channel) {
        const int end = channel + length - 1;
        ym2610_set({{0x108 + channel, 0x18 + channel + 0x40 * (1 + channel % 3)},
                    {0x110 + channel, channel},
                    {0x120 + channel, end & 0xff},
                    {0x128 + channel, end >> 8}});
    }
    ym2610_set({{0x100, 0x3f},
                {0x11, 0x80},
                {0x12, 1},
                {0x14, 3},
                {0x19, 0x55},
                {0x1a, 0x65},
                {0x1b, 0x60},
                {0x10, 0x90}});
}

}  // namespace qova
