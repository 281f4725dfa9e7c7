// Every fixed text that the user interface shows, and the reader of a file that translates them.
// Texts are Latin-1.
#pragma once

#include <string>

namespace qova {

struct FakeFileHandle;

enum class UiText {
    // The legal notice.
    program_name,
    legal_warning,
    legal_question,
    legal_answer,

    // Shared words and slider labels.
    return_to_main,
    return_to_prior,
    press_any_key,
    on,
    off,
    not_available,
    ok,
    invalid,
    none,
    cpu,
    address,
    value,
    sound,
    sound_cpu,
    stereo,
    vector_game,
    screen_resolution,
    text,
    volume,
    relative,
    all_channels,
    brightness,
    gamma,
    vector_flicker,
    vector_intensity,
    overclock,
    all_cpus,
    no_history,

    // Single glyphs of the UI font.
    left_triangle,
    right_triangle,
    up_arrow,
    down_arrow,
    right_arrow,
    left_arrow,

    // The start-up warnings.
    known_problems,
    imperfect_colors,
    wrong_colors,
    imperfect_graphics,
    imperfect_sound,
    no_sound,
    no_cocktail,
    not_working,
    unemulated_protection,
    working_clones,
    type_ok,

    // The setup menu.
    input_general,
    dip_switches,
    analog_controls,
    calibrate,
    bookkeeping,
    input_game,
    game_information,
    game_history,
    reset_game,
    return_to_game,
    cheat,
    memory_card,

    // Analog controls and bookkeeping.
    key_speed,
    reverse,
    sensitivity,
    tickets,
    coin,
    locked,

    // The memory card menu.
    load_card,
    eject_card,
    create_card,
    card_manager,
    card_load_failed,
    card_loaded,
    card_ejected,
    card_created,
    card_create_failed,
    card_exists,
    card_error,
    card_save_failed,
    card_not_inserted,

    // The cheat menus.
    enable_cheat,
    edit_cheat,
    start_search,
    continue_search,
    view_results,
    restore_results,
    configure_watches,
    general_help,
    options,
    reload_database,
    watchpoint,
    disabled,
    cheats,
    watchpoints,
    more_info,
    more_info_for,
    name,
    description,
    activation_key,
    code,
    max,
    set,
    cheat_conflict,
    no_help,

    // Watches.
    byte_count,
    display_type,
    label_type,
    label,
    x_position,
    y_position,
    watch,
    hex,
    decimal,
    binary,

    // The cheat search.
    search_lives,
    search_timers,
    search_energy,
    search_status,
    search_slow,
    search_speed,
    speed_fast,
    speed_medium,
    speed_slow,
    speed_very_slow,
    all_memory,
    select_areas,
    matches_found,
    no_search,
    no_previous_values,
    already_restored,
    restored,
    select_value,
    values_saved,
    one_match,
};

// The translation if there is one, else the built-in text. Never use it as a printf format.
std::string ui_get_string(UiText id);

// "On" or "Off".
std::string ui_on_off(bool on);

// What a language file says about itself.
struct LangInfo {
    int version = 0;
    std::string language;
    std::string author;
    std::string font;
};

// Replaces the translations by those of the file, which may be null. The file has a section [LangInfo] of
// key=value lines, and a section [Strings] in which a built-in text is followed by its translation.
LangInfo uisting_init(FakeFileHandle* file);
void ui_text_free();

}  // namespace qova
