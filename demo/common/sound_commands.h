// The bytes that the 68000 sends to the sound driver. Each starts one script.
#pragma once

enum SoundCommand {
    sound_music = 1,
    sound_coin,
    sound_start,
    sound_shot,
    sound_ring,
    sound_explosion,
    sound_every_channel,  // for the stress scene
};
