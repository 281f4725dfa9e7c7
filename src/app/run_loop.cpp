#include "app/run_loop.h"

#include <optional>
#include <string>

#include "base/log.h"
#include "base/message.h"
#include "cpu/cpuintrf.h"
#include "cpu/scheduler.h"
#include "files/open.h"
#include "files/read_failures.h"
#include "input/port_values.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "machine/resources.h"
#include "sound/sndintrf.h"
#include "state/registry.h"
#include "state/state_file.h"
#include "tools/hiscore.h"

namespace qova {
namespace {

struct RunControl {
    bool (*frame_update)() = nullptr;
    bool machine_quit_pending = false;
} run;

constexpr FrameSteps frame_steps = {
    .frame_update = [] { run.machine_quit_pending = run.frame_update(); },
    .vblank_start =
        [] {
            hiscore_update();
            input_ports_update();
        },
    .vblank_end = input_ports_vblank_end,
};

bool must_quit() {
    return run.machine_quit_pending || quit_requested;
}

bool sound_is_on() {
    return Machine->sample_rate != 0;
}

// A CPU's registers are in its core only while it is switched in, so each has a turn of its own.
void for_each_state_context(void (*transfer)()) {
    state_save_set_instance(0);
    transfer();
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const ScopedCpuContext context(cpu);
        activecpu_reset_banking();
        state_save_set_instance(cpu + 1);
        transfer();
    }
    state_save_set_instance(0);
}

FileHandle open_state_file(char position, FileMode mode) {
    return osd_fopen(Machine->game_record->short_name, std::string(1, position), FileKind::state, mode);
}

[[nodiscard]] bool save_state(char position) {
    FileHandle file = open_state_file(position, FileMode::write);
    if (!file) return false;
    state_save_save_begin();
    for_each_state_context(state_save_save_continue);
    state_save_save_finish(*file, Machine->game_record->short_name, sound_is_on());
    return osd_file_close(std::move(file));
}

// A file that is refused has already been explained to the player.
void load_state(FakeFileHandle& file) {
    if (!state_save_load_begin(file, Machine->game_record->short_name, sound_is_on())) return;
    for_each_state_context(state_save_load_continue);
    state_save_load_finish();
}

// A file that is there but cannot be read has been told on the console; the screen says why too.
void report_load_failure(char position) {
    const std::string file(1, position);
    for (const std::string& path : osd_file_paths(Machine->game_record->short_name, file, FileKind::state)) {
        if (const std::optional<UnreadableFile> failure = read_failure_of(path)) {
            ui_show_message("Error: Could not load from position %c: %s", position,
                            failure->reason().c_str());
            return;
        }
    }
    ui_show_message("Error: Could not load from position %c", position);
}

// The message that announced the request is still showing, so a failure has to replace it.
void serve_state_request() {
    const auto [action, position] = *state_request;
    cancel_state_save_load();
    if (action == StateAction::save) {
        if (!save_state(position)) ui_show_message("Error: Could not save to position %c", position);
    } else if (const FileHandle file = open_state_file(position, FileMode::read)) {
        load_state(*file);
    } else {
        report_load_failure(position);
    }
}

void machine_reset_run() {
    error_log_printf("Machine reset\n");
    hiscore_open(Machine->game_record->short_name);
    hiscore_reset();
    cpu_setup_timers(frame_steps);
    sound_system_reset();
    cpu_reset_machine();
    machine_reset_pending = false;
}

// From one machine reset to the next, or to the end.
void run_pass() {
    resource_level_push();
    machine_reset_run();
    while (!must_quit() && !machine_reset_pending) {
        if (state_request) serve_state_request();
        cpu_run_step();
    }
    hiscore_save();
    resource_level_pop();
}

}  // namespace

void cpu_run_loop(bool (*frame_update)()) {
    run = {.frame_update = frame_update};
    do {
        run_pass();
    } while (!must_quit());
}

}  // namespace qova
