// The line in the corner of the screen that shows the frame skip and the speed.
#pragma once

#include <string>

#include "host/settings.h"
#include "machine/bitmap.h"

namespace qova {

class SpeedLine {
public:
    SpeedLine(double frames_per_second, bool vector_game)
        : frames_per_second_(frames_per_second), vector_game_(vector_game) {}

    // The Show FPS key. While the line is showing only briefly, it just takes it away.
    void toggle();
    void show_briefly();

    // Once for each emulated frame, drawn or not.
    void count_frame();

    // Draws the line if it is showing.
    void show_fps_text(PixelBitmap& bitmap, const VideoSettings& settings, int speed_percent);

    std::string text(const VideoSettings& settings, int speed_percent) const;

private:
    double frames_per_second_;
    bool vector_game_;
    bool on_ = false;
    int frames_left_ = 0;  // of a brief showing
    int frames_this_second_ = 0;
    int vector_updates_shown_ = 0;
};

}  // namespace qova
