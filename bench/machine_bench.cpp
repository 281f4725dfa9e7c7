// The whole emulator, as its main runs it, with a hand on the keyboard and an eye on the meters.
//
//     machine_bench <situation> <frames> <the emulator's own command line>
//
// gets into the situation, lets that many frames be shown, and prints what they cost, a figure on each line.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/configuration.h"
#include "app/life_cycle.h"
#include "cpu/timer.h"
#include "machine/machine.h"
#include "machine/requests.h"

namespace qova {
namespace {

// By then the stress scene has filled its video memory and started its sound.
constexpr double warm_up_seconds = 2;
constexpr double megabyte = 1 << 20;

enum class Situation { first_page, playing, paused };

struct Meters {
    std::chrono::steady_clock::time_point wall_time;
    double processor_seconds;  // of all threads
    double emulated_seconds;
    double resident_megabytes;
};

struct Measurement {
    Situation situation;
    int frames_left;
    int frames_shown = 0;
    std::optional<Meters> start;
} measurement;

std::optional<Situation> situation_named(std::string_view name) {
    if (name == "first-page") return Situation::first_page;
    if (name == "playing") return Situation::playing;
    if (name == "paused") return Situation::paused;
    return std::nullopt;
}

void tap(SDL_Scancode key) {
    for (const bool down : {true, false}) {
        SDL_Event event = {.type = down ? SDL_KEYDOWN : SDL_KEYUP};
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }
}

double resident_megabytes() {
    double mapped_pages = 0;
    double resident_pages = 0;
    std::ifstream("/proc/self/statm") >> mapped_pages >> resident_pages;
    return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / megabyte;
}

double peak_megabytes() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double region_megabytes() {
    size_t bytes = 0;
    for (const MemoryRegion& region : Machine->memory_region) bytes += region.bytes.size();
    return static_cast<double>(bytes) / megabyte;
}

// Never inlined, so that callgrind can be told to count from one reading to the next.
[[gnu::noipa]] Meters read_meters() {
    return {std::chrono::steady_clock::now(), static_cast<double>(std::clock()) / CLOCKS_PER_SEC, timer_now(),
            resident_megabytes()};
}

void report(const Meters& start, const Meters& end) {
    const double seconds = std::chrono::duration<double>(end.wall_time - start.wall_time).count();
    const double emulated_seconds = end.emulated_seconds - start.emulated_seconds;
    std::printf("\nemulated_frames %.0f\n", emulated_seconds * Machine->machine_record->frames_per_second);
    std::printf("times_real_time %.1f\n", emulated_seconds / seconds);
    std::printf("percent_of_core %.1f\n", 100 * (end.processor_seconds - start.processor_seconds) / seconds);
    std::printf("megabytes_over_regions %.1f\n", peak_megabytes() - region_megabytes());
    std::printf("megabytes_grown %.1f\n", end.resident_megabytes - start.resident_megabytes);
}

void after_frame_shown() {
    if (measurement.situation == Situation::first_page) std::_Exit(EXIT_SUCCESS);

    const bool odd_frame = ++measurement.frames_shown % 2 != 0;
    if (measurement.start) {
        if (--measurement.frames_left != 0) return;
        report(*measurement.start, read_meters());
        quit_requested = true;
    } else if (timer_now() == 0) {
        tap(odd_frame ? SDL_SCANCODE_O : SDL_SCANCODE_K);  // this passes every start-up page
    } else if (timer_now() >= warm_up_seconds) {
        if (measurement.situation == Situation::paused) tap(SDL_SCANCODE_P);
        resident_megabytes();  // the first reading brings in code of its own
        measurement.start = read_meters();
    }
}

}  // namespace
}  // namespace qova

// The linker sends the emulator's calls of SDL_RenderPresent here.
extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    __real_SDL_RenderPresent(renderer);
    qova::after_frame_shown();
}

int main(int argc, char** argv) {
    using namespace qova;
    const std::optional<Situation> situation = argc > 3 ? situation_named(argv[1]) : std::nullopt;
    if (!situation) {
        std::fprintf(stderr, "usage: %s first-page|playing|paused <frames> <set> [options]\n", argv[0]);
        return EXIT_FAILURE;
    }
    measurement = {*situation, std::atoi(argv[2])};

    std::vector<const char*> words = {argv[0]};
    words.insert(words.end(), argv + 3, argv + argc);
    const GameRecord* game = read_configuration(words).game;
    return game && emulate_game(*game) && close_config_files() ? EXIT_SUCCESS : EXIT_FAILURE;
}
