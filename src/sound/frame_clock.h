// Tells how far the present emulated moment lies into the frame whose sound is being made.
#pragma once

namespace qova {

// How many of a frame's `samples` are due by now: never more than all of them, even when the frame is late.
int sound_frame_position(int samples);

// For the sound system.
void sound_frame_clock_start(float frames_per_second);
void sound_frame_clock_restart();
void sound_frame_clock_stop();

}  // namespace qova
