/*
 * Charges elapsed cycles to the innermost open section and turns the sums of the last few frames
 * into lines of text. profiler_enter_section both opens and closes sections on a stack, booking
 * the time since the previous change before it alters the stack. The counts go to the current slot
 * of a ring of frames; profiler_report sums the ring and moves on to the next slot, so it belongs
 * at the end of each frame, once.
 */
#include "menus/profiler.h"

#include <array>
#include <numeric>

#include "base/log.h"
#include "base/text.h"
#include "machine/machine.h"
#include "osd/clock.h"
#include "ui/draw.h"

namespace qova {
namespace {

// In the order of ProfilerSection, whose values index this table. The assertion below catches a
// missing name but not a swapped one. Equal widths keep the percentages in line.
constexpr const char* profiler_section_names[] = {
    "CPU 1  ", "CPU 2  ", "CPU 3  ", "CPU 4  ", "CPU 5  ", "CPU 6  ", "CPU 7  ", "CPU 8  ",
    "Mem rd ", "Mem wr ", "Video  ", "drawgfx", "copybmp", "tmdraw ", "tmdrroz", "tmupdat",
    "Blit   ", "Sound  ", "Mixer  ", "Callbck", "Hiscore", "Input  ", "Extra  ", "User1  ",
    "User2  ", "User3  ", "User4  ", "Profilr", "Idle   ",
};

constexpr int section_count = std::size(profiler_section_names);
constexpr int emulation_sections = static_cast<int>(ProfilerSection::profiler);
static_assert(section_count == static_cast<int>(ProfilerSection::idle) + 1);

constexpr size_t max_depth = 10;
constexpr int window_frames = 6;

struct Counters {
    std::array<u64, section_count> time{};
    int cpu_switches = 0;
};

struct Profiler {
    bool enabled = false;
    std::vector<ProfilerSection> stack;
    i64 last_change = 0;  // the time of the last push or pop
    std::array<Counters, window_frames> frames{};
    int frame = 0;
    std::array<int, section_count> display_hold{};  // keeps the lines of occasional sections from flickering
} profiler;

void charge_innermost_section() {
    const i64 now = cycle_counter();
    if (!profiler.stack.empty()) {
        profiler.frames[profiler.frame].time[static_cast<int>(profiler.stack.back())] +=
            now - profiler.last_change;
    }
    // Moved on even when no section is open, so that time between sections is not charged to the
    // next one.
    profiler.last_change = now;
}

Counters sum_of_frames() {
    Counters sum;
    for (const Counters& frame : profiler.frames) {
        for (int section = 0; section < section_count; ++section) sum.time[section] += frame.time[section];
        sum.cpu_switches += frame.cpu_switches;
    }
    return sum;
}

// Rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. The whole must not be zero.
std::string share(u64 part, u64 whole) {
    return string_printf("%3d%%", static_cast<int>((part * 100 + whole / 2) / whole));
}

}  // namespace

void profiler_enter_section(ProfilerSection section) {
    if (!profiler.enabled) return;
    const bool closing = section == ProfilerSection::end;
    // The closing value is -1 and would pass the comparison, hence the separate test.
    if (!closing && section <= ProfilerSection::cpu8) ++profiler.frames[profiler.frame].cpu_switches;

    if (profiler.stack.size() == (closing ? 0 : max_depth)) {
        error_log_printf("Profiler error: FILO buffer %s\n", closing ? "underflow" : "overflow");
        return;
    }
    charge_innermost_section();
    if (closing) {
        profiler.stack.pop_back();
    } else {
        profiler.stack.push_back(section);
    }
}

void profiler_enable() {
    profiler.enabled = true;
    // Sections left open when measuring stopped would otherwise be charged for the time it was
    // off.
    profiler.stack.clear();
}

void profiler_disable() {
    profiler.enabled = false;
}

std::vector<std::string> profiler_report() {
    const auto [time, cpu_switches] = sum_of_frames();
    const u64 emulation = std::reduce(time.begin(), time.begin() + emulation_sections);
    const u64 total = std::reduce(time.begin(), time.end());
    // Also keeps both divisors below from being zero. The ring does not move on in this case.
    if (!profiler.enabled || emulation == 0) return {};

    std::vector<std::string> lines;
    for (int section = 0; section < section_count; ++section) {
        int& hold = profiler.display_hold[section];
        // A section stays listed for about a second after its time has left the ring: at 60 frames
        // per second, 59 more reports show it with 0%.
        if (time[section] != 0) hold = static_cast<int>(Machine->machine_record->frames_per_second);
        if (hold == 0) continue;
        --hold;
        lines.push_back(profiler_section_names[section] + share(time[section], total));
        if (section < emulation_sections) lines.back() += share(time[section], emulation);
    }
    lines.push_back(string_printf("CPU switches%4d", cpu_switches / window_frames));

    profiler.frame = (profiler.frame + 1) % window_frames;
    // The next slot holds the oldest frame, which is dropped here before new time is added to it.
    profiler.frames[profiler.frame] = {};
    return lines;
}

void profiler_draw_report(PixelBitmap& bitmap) {
    int y = 0;
    for (const std::string& line : profiler_report()) {
        ui_draw_text_at(bitmap, line, 0, y);
        y += Machine->ui_font_height;
    }
}

}  // namespace qova
