// Twilight Flight: the title, coins and starts, and the loop that runs once a frame.
#include "art.h"
#include "best_score.h"
#include "common/sound_commands.h"
#include "flight.h"
#include "scenery.h"

typedef enum { title, playing, game_over } Scene;

enum { loading_frames = 6, most_credits = 9, game_over_frames = 180 };
enum { status_row = 1, logo_row = 2, prompt_row = 21, credit_row = 26 };

static struct {
    Scene scene;
    u16 scene_frames;
    u16 credits;
    u32 best_score;
    u8 coins_held;
} cabinet;

// Game over starts no flight, so the wreck's surroundings move on and the tally stays. Resetting
// scene_frames also makes draw_text redraw the fixed text.
static void enter(Scene scene) {
    cabinet.scene = scene;
    cabinet.scene_frames = 0;
    if (scene != game_over) flight_start(scene == title);
}

static void load_palettes(void) {
    for (u16 color = 0; color < 16 * palette_count; ++color) {
        // Colour 35 of the flat list goes to palette 2, entry 3.
        palette_ram[color / 16][color % 16] = palettes[color];
    }
}

static void draw_logo(void) {
    u16 tile = logo_first_tile;
    for (u16 row = 0; row < logo_rows; ++row) {
        seek_cell((fix_columns - logo_columns) / 2, logo_row + row);
        // The palette sits above the 12 bits of the tile number. Tiles run on row by row, as
        // cut_fix_tiles stores them.
        for (u16 column = 0; column < logo_columns; ++column) vram_data = logo_colors << 12 | tile++;
    }
}

// What stays the same throughout a scene.
static void draw_scene_text(void) {
    clear_rows(0, fix_rows);
    print(2, status_row, text_blue, "SCORE");
    print(27, status_row, text_gold, "BEST");
    print(30, credit_row, text_blue, "CREDIT");
    if (cabinet.scene == title) {
        draw_logo();
        print_centered(logo_row + logo_rows, text_white, "TWILIGHT  FLIGHT");
    }
    if (cabinet.scene == game_over) print_centered(12, text_gold, "GAME  OVER");
}

static void draw_text(void) {
    if (cabinet.scene_frames == 0) draw_scene_text();
    print_number(8, status_row, text_white, tally.score, 6);
    print_number(32, status_row, text_white, cabinet.best_score, 6);
    print_number(37, credit_row, text_white, cabinet.credits, 1);
    if (cabinet.scene == title) {
        const char* prompt = cabinet.credits ? "PRESS  START" : "INSERT  COIN";
        // Shown for 48 of every 64 frames. The blanks are as long as either prompt, so they wipe
        // it out fully.
        print_centered(prompt_row, text_white, frame_count % 64 < 48 ? prompt : "            ");
    }
    if (cabinet.scene == playing) {
        for (u16 ship = 0; ship < 3; ++ship) {
            // The blank wipes the mark of a ship that was lost.
            print(2 + ship, credit_row, text_gold, ship < tally.ships ? ">" : " ");
        }
    }
}

static void take_coins(void) {
    const u8 held = ~coin_input & coin_bits;
    // Only a coin input that was not held in the last frame counts, so a long pulse gives one
    // credit. At nine credits the sound still plays but nothing is added.
    if (held & ~cabinet.coins_held) {
        if (cabinet.credits < most_credits) ++cabinet.credits;
        sound_command = sound_coin;
    }
    cabinet.coins_held = held;
}

static void step(void) {
    take_coins();
    // The inputs read 0 while pressed, hence the inversion.
    flight_step(cabinet.scene == title ? autopilot() : ~player1_input);
    cabinet.best_score = update_best_score(tally.score);
    // This must come before enter, so that a new scene is drawn once with scene_frames at 0. It
    // stops at the limit and cannot wrap.
    if (cabinet.scene_frames < game_over_frames) ++cabinet.scene_frames;

    // A start also cuts the game-over scene short.
    if (cabinet.scene != playing && cabinet.credits && !(start_input & start1_bit)) {
        --cabinet.credits;
        sound_command = sound_start;
        enter(playing);
    } else if (cabinet.scene == playing && tally.ships == 0) {
        enter(game_over);
    } else if (cabinet.scene == game_over && cabinet.scene_frames == game_over_frames) {
        enter(title);
    }
}

void cartridge_main(void) {
    program_bank = 0;
    allow_interrupts();
    load_palettes();
    scenery_load();
    flight_load();
    enter(title);
    start_on_cue(loading_frames, sound_music);
    scenery_start();

    for (;;) {
        wait_for_vblank();
        // The raster interrupt sets the video RAM address as well, and would send the writes of a
        // drawing it broke into to the wrong place.
        mask_interrupts();
        scenery_draw();
        flight_draw();
        draw_text();
        allow_interrupts();
        // Runs with interrupts allowed, since it writes nothing to video RAM; its results are
        // drawn after the next vblank.
        step();
    }
}
