/*
 * Builds the machine for one game, runs it and takes it down, in nested layers that undo their
 * set-up on the way back. emulate_game points Machine at the game and clears what an earlier run
 * left. run_on_host starts the host system and the machine, machine_run and run_with_video add
 * display, tilemaps and sound, and play shows the start-up pages and enters cpu_run_loop, which is
 * given frame_update. A failure travels back through the layers as false.
 */
#include "app/life_cycle.h"

#include "app/run_loop.h"
#include "app/settings_files.h"
#include "app/video_setup.h"
#include "base/log.h"
#include "cheat/engine.h"
#include "cpu/cpuintrf.h"
#include "cpu/scheduler.h"
#include "files/open.h"
#include "files/read_failures.h"
#include "files/zip.h"
#include "input/code_table.h"
#include "input/input_log.h"
#include "input/ports.h"
#include "machine/machine.h"
#include "machine/requests.h"
#include "machine/resources.h"
#include "menus/frame.h"
#include "menus/startup_pages.h"
#include "options/run_options.h"
#include "osd/system.h"
#include "rom/loader.h"
#include "sound/sndintrf.h"
#include "state/registry.h"
#include "ui/text.h"
#include "video/artwork/artwork.h"
#include "video/screen.h"
#include "video/sprite_ram.h"
#include "video/tilemap/tilemap.h"

namespace qova {
namespace {

struct LifeCycle {
    bool settings_loaded = false;  // the game has a good settings file, so the player has run it before
    // Set once the run loop has returned, so turning back at the start-up pages leaves it false.
    bool played = false;
} life;

// The result is false in every case, so a caller can report and return in one expression. Outer
// layers report as well, after the inner ones: first the sound, say, then the machine emulation.
bool failed(const char* line) {
    report_startup_error(line);
    return false;
}

// The end of every emulated frame. True when the player wants to quit.
bool frame_update() {
    sound_system_update();
    if (!osd_display_is_frame_skipped()) screen_redraw();
    // Quitting returns before the frame is presented and before video_eof. A skipped frame is not
    // redrawn but still gets here.
    if (ui_handle_frame(*draw_target_bitmap)) return true;
    present_frame();
    if (Machine->machine_record->video_eof) Machine->machine_record->video_eof();
    return false;
}

void load_nvram() {
    const auto handler = Machine->machine_record->nvram_handler;
    if (!handler) return;
    const FileHandle file = osd_fopen(Machine->game_record->short_name, "", FileKind::nvram);
    // Called even when no file could be opened, so a handler must accept a null file when loading;
    // when saving it gets an open one.
    handler(file.get(), false);
}

// The file layer tells the player of a failure, and keeps the old file.
void save_nvram() {
    const auto handler = Machine->machine_record->nvram_handler;
    if (!handler) return;
    FileHandle file = osd_fopen(Machine->game_record->short_name, "", FileKind::nvram, FileMode::write);
    if (!file) return;
    handler(file.get(), true);
    std::ignore = osd_file_close(std::move(file));
}

// Nothing is saved unless the player gets past the start-up pages.
void play() {
    // Turning back at either page is no failure: run_with_video still returns true.
    if (!life.settings_loaded && !show_legal_notice(*draw_target_bitmap)) return;
    if (!show_game_warnings(*draw_target_bitmap)) return;

    ui_init();
    if (Machine->game_record->rom_list.empty()) run_options.cheat = false;
    if (run_options.cheat) cheat_system_init();
    load_nvram();

    input_log_start_recording();
    cpu_run_loop(frame_update);
    life.played = true;

    save_nvram();
    if (Machine->machine_record->save_media) Machine->machine_record->save_media();
    if (run_options.cheat) cheat_system_exit();
    input_settings_save();
}

void release_startup_regions() {
    for (MemoryRegion& region : Machine->memory_region) {
        // Assigning an empty vector gives the memory back, which clear() would not do.
        if (region.flags & rom_region_dispose) region.bytes = std::vector<u8>();
    }
}

bool run_with_video() {
    const MachineRecord& board = *Machine->machine_record;
    // A failed video_start gets no video_stop. Once it has succeeded, video_stop runs even if the
    // sound fails.
    if (board.video_start && !board.video_start()) return failed("Unable to start video emulation\n");

    const bool sound_started = sound_system_start();
    if (sound_started) {
        draw_target_bitmap = artwork_bitmap ? artwork_bitmap.get() : Machine->scrbitmap.get();
        // This waits until the board's video and the sound have started, as either may still need
        // these regions while starting.
        release_startup_regions();
        play();
        sound_system_stop();
    }
    if (board.video_stop) board.video_stop();
    return sound_started || failed("Unable to start audio emulation\n");
}

bool machine_run() {
    if (!vh_open()) return failed("Unable to start video emulation\n");
    tilemap_init();
    const bool ran = run_with_video();
    artwork_free();
    tilemap_close();
    video_close();
    return ran || failed("Unable to start machine emulation\n");
}

// Stops at the first failure and undoes nothing, since run_on_host calls machine_shutdown either
// way. driver_init comes last, when the ROMs are loaded and the memory maps are set up.
bool machine_startup() {
    const GameRecord& game = *Machine->game_record;
    uisting_init(nullptr);
    code_init();
    input_ports_open(game.port_definitions);

    if (!readroms()) {
        error_log_printf("readroms failed\n");
        return false;
    }
    spriteram_size = spriteram_2_size = 0;  // the memory maps set them
    if (!cpu_exec_init()) return false;
    life.settings_loaded = input_settings_load();
    if (!memory_init(cpu_buses())) {
        error_log_printf("memory_init failed\n");
        return false;
    }
    if (game.driver_init) game.driver_init();
    return true;
}

// Also after a start-up that got only part of the way.
void machine_shutdown() {
    memory_release();
    for (int slot = 0; slot < max_memory_regions; ++slot) release_memory_region(slot);
    cpu_exit_all();
    input_port_free();
    input_code_close();
    ui_text_free();
    state_save_reset();
}

bool run_on_host() {
    if (!osd_startup()) return failed("Unable to initialize system\n");

    resource_level_push();
    const bool ran = machine_startup() ? machine_run() : failed("Unable to initialize machine emulation\n");
    machine_shutdown();
    resource_level_pop();

    osd_shutdown();
    return ran;
}

}  // namespace

// Machine keeps a pointer to the record, so the game must outlast the run.
bool emulate_game(const GameRecord& game) {
    life = {};
    Machine->game_record = &game;
    Machine->machine_record = game.machine;
    Machine->sample_rate = run_options.samplerate;
    debugger_active = run_options.debug;
    choose_screen_format();
    startup_error_reported = false;
    zip_forget_told_errors();
    forget_read_failures();
    cancel_state_save_load();

    resource_level_push();
    const bool ran = run_on_host();
    resource_level_pop();
    return ran;
}

bool game_was_played() {
    return life.played;
}

}  // namespace qova
