// The whole host on SDL's drivers that need no hardware.
#include <SDL.h>
#include <gmock/gmock.h>

#include <csignal>

#include "base/bits.h"
#include "host/sdl/host_rig.h"
#include "host/settings.h"
#include "input/code_table.h"
#include "input/port_values.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "options/run_options.h"
#include "osd/input.h"
#include "osd/sound.h"
#include "support/temp_directory.h"

namespace qova {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;

class Headless : public testing::Test {
protected:
    Headless() {
        // Set again for each test, because one test removes the variable and ~HostRig() resets
        // video_settings.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        video_settings.throttle = false;
    }
};

void push(SDL_Event event) {
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&event);
}

void push_window_event(u8 what) {
    push({.window = {.type = SDL_WINDOWEVENT, .event = what}});
}

TEST_F(Headless, WithoutADisplayTheRunDoesNotStart) {
    // Takes away the dummy driver chosen by the fixture as well as the variables through which SDL
    // would find a real desktop.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        unsetenv(name);
    }
    testing::internal::CaptureStderr();
    const HostRig rig;
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("display"));
    EXPECT_FALSE(rig.started());
}

TEST_F(Headless, ClosingTheWindowAndSignalsAskForTheNormalEnd) {
    std::signal(SIGHUP, SIG_DFL);  // in case the tests run under nohup
    HostRig rig;
    ASSERT_TRUE(rig.started());
    // The plus turns each lambda into a plain function pointer, which gives the list a single
    // element type.
    for (void (*const end)() :
         {+[] { push_window_event(SDL_WINDOWEVENT_CLOSE); }, +[] { std::raise(SIGINT); },
          +[] { std::raise(SIGTERM); }, +[] { std::raise(SIGHUP); }}) {
        rig.run_frame();
        EXPECT_FALSE(quit_requested);
        end();
        rig.run_frame();
        // Reading the request also clears it, so the next round can show that its own event raised
        // it.
        EXPECT_TRUE(quit_requested.exchange(false));
    }
}

TEST_F(Headless, FramesToRunCountFromTheFirstEmulatedSecond) {
    video_settings.frames_to_run = 10;
    HostRig rig;
    int frames = 0;
    ASSERT_TRUE(rig.run_until([&] { return ++frames, quit_requested.load(); }));
    // At 60 frames a second the first emulated second takes 60 frames and the 10 to run come after
    // it. The tolerance allows for one frame more or less at the boundary.
    EXPECT_NEAR(frames, 71, 1);
}

TEST_F(Headless, AJoystickMovesThePlayer) {
    // A virtual stick can be attached only once the joystick subsystem is running. The test needs
    // it to be the first device, since it reads player 0 below.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 4, 1);
    if (index != 0) GTEST_SKIP() << "a real joystick is plugged in";
    SDL_Joystick* const stick = SDL_JoystickOpen(index);
    {
        input_settings.joystick = true;
        HostRig rig;
        rig.run_frame();
        EXPECT_EQ(read_input_port(0), 0);

        SDL_JoystickSetVirtualAxis(stick, 0, -32768);
        SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
        SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT);
        rig.run_frame();
        // Port 0 has no bit for right, so the hat does not show here.
        EXPECT_EQ(read_input_port(0), port_left | port_button);
        // The axis is scaled from 16 bits to 8: -32768 / 256 = -128.
        EXPECT_THAT(osd_input_analog_joy_read(0), FieldsAre(-128, 0));
        EXPECT_TRUE(input_code_pressed(input_code_for_os_joy(0x0500)));

        push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
        rig.run_frame();
        // The stick is still held over, but without the focus it no longer counts.
        EXPECT_EQ(read_input_port(0), 0);
    }
    // The block above has closed the rig by now, so this ends only what the test itself started.
    SDL_Quit();
}

TEST_F(Headless, TheMouseAndKeysCountOnlyWithTheFocusAndTheMouseNotInAPause) {
    input_settings.mouse = true;
    HostRig rig;
    rig.run_frame();
    rig.run_frame();
    const auto movement_seen = [&] {
        // Two movements within one frame must add up: 2 * 3 = 6 and 2 * -1 = -2.
        for (int i = 0; i < 2; ++i) push({.motion = {.type = SDL_MOUSEMOTION, .xrel = 3, .yrel = -1}});
        rig.run_frame();
        return osd_input_trackball_read(0);
    };
    push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {SDL_SCANCODE_LEFT}}});
    EXPECT_THAT(movement_seen(), FieldsAre(6, -2));
    EXPECT_EQ(read_input_port(0), port_left);

    osd_display_pause(true);
    EXPECT_THAT(movement_seen(), FieldsAre(0, 0));
    osd_display_pause(false);
    // The movement made during the pause was dropped, not saved up, or this would be (12, -4).
    EXPECT_THAT(movement_seen(), FieldsAre(6, -2));

    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_THAT(movement_seen(), FieldsAre(0, 0));
    // No key-up event was sent for Left. Losing the focus releases it.
    EXPECT_EQ(read_input_port(0), 0);
}

// Drops zero samples, so it does not matter how much silence the device plays before, between or
// after the tone. This works only for a tone that has no zeros of its own. A single odd byte at
// the end of a file still being written is ignored.
std::vector<i16> without_silence(const Bytes& recording) {
    std::vector<i16> samples;
    for (size_t at = 0; at + 1 < recording.size(); at += 2) {
        if (const i16 sample = load<i16>(&recording[at])) samples.push_back(sample);
    }
    return samples;
}

TEST_F(Headless, TheSoundDevicePlaysTheToneAtItsVolume) {
    TempDirectory directory;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "sound.raw", 1);
    HostRig rig;
    Machine->sample_rate = 44100;
    run_options.attenuation = -20;
    // 44100 samples a second over 60 frames a second.
    ASSERT_EQ(osd_sound_start(), 735);

    // A square wave on the left, against a steady level on the right.
    std::vector<i16> tone;
    std::vector<i16> expected;
    for (int i = 0; i < 10 * 735; ++i) {
        const i16 sign = i / 50 % 2 ? -1 : 1;
        tone.insert(tone.end(), {static_cast<i16>(sign * 20005), 1005});
        // -20 dB is a factor of 0.1, and fractions are cut towards zero: 20005 gives 2000, -20005
        // gives -2000 and 1005 gives 100.
        expected.insert(expected.end(), {static_cast<i16>(sign * 2000), 100});
    }
    EXPECT_EQ(osd_sound_update_stream(tone), 735);
    // The device writes at its own pace, so frames are run until the file holds the whole tone. If
    // time runs out, the comparison below fails.
    rig.run_until([&] { return without_silence(read_file("sound.raw")).size() >= expected.size(); });
    osd_sound_stop();
    EXPECT_EQ(without_silence(read_file("sound.raw")), expected);
}

TEST_F(Headless, WithoutASoundDeviceTheGameGoesOn) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    HostRig rig;
    Machine->sample_rate = 44100;
    testing::internal::CaptureStderr();
    // The start and the updates still report 735 samples a frame, so the game keeps the timing it
    // has with sound.
    EXPECT_EQ(osd_sound_start(), 735);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("-nosound"));
    EXPECT_EQ(osd_sound_update_stream(std::vector<i16>(2 * 735)), 735);

    osd_sound_set_attenuation(-40);
    // Attenuation stops at -32 dB.
    EXPECT_EQ(osd_sound_get_attenuation(), -32);
    osd_sound_stop();
}

}  // namespace
}  // namespace qova
