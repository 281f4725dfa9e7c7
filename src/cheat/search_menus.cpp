// The menus that start and continue a search, list its matches and choose where it looks.
#include "base/message.h"
#include "base/text.h"
#include "cheat/menu_parts.h"
#include "cheat/menus.h"
#include "cheat/search.h"
#include "cheat/watches.h"
#include "ui/text.h"

namespace qova {
namespace {

// Further matches are not listed, but move up as listed ones are struck out.
constexpr size_t max_listed_matches = 500;
constexpr int results_delete_speed = 6;

// Starting and continuing have the same rows: the CPU, then the kinds of search in their order.
enum SearchRow { cpu_row, lives_row, timers_row, energy_row, status_row, slow_row, search_return_row };

// Indexed by the value of an EnergyTest, so the order must be that of the enum.
constexpr const char* energy_test_names[] = {"E", "L", "G", "LE", "GE", "NE", "FE"};

void tell(const std::string& message) {
    // The message is passed as an argument, not as the format, so a percent sign in it is printed
    // as it stands.
    ui_show_message_secs(1, "%s", message.c_str());
}

// A single match becomes a cheat at once, without a visit to the results. The count covers every
// region, so with 1 the list of matches can't be empty.
void report_matches(size_t count) {
    if (count == 1) {
        search_result_add_cheat(search_matches(1).front());
        tell(ui_get_string(UiText::one_match));
    } else {
        tell(ui_get_string(UiText::matches_found) + ": " + std::to_string(count));
    }
}

// The rows must follow the order of SearchRow, as the callers use its enumerators to index them.
// The return row is added by draw_cheat_menu.
std::vector<MenuRow> search_rows(int cpu) {
    return {
        {ui_get_string(UiText::cpu), std::to_string(cpu)},
        {ui_get_string(UiText::search_lives), hex_and_decimal(search_settings.lives)},
        {ui_get_string(UiText::search_timers)},
        {ui_get_string(UiText::search_energy)},
        {ui_get_string(UiText::search_status)},
        {ui_get_string(UiText::search_slow)},
    };
}

// The part that the two menus share. Gives the step that Left and Right ask for.
int follow_search_keys(MenuCursor& cursor) {
    cursor.move(search_return_row + 1, menu_key_repeat);
    const int step = read_value_step();
    if (cursor.row == lives_row) {
        // Wraps within a byte: one more than 255 is 0. A typed digit is then shifted into the
        // result.
        search_settings.lives += step;
        type_into(search_settings.lives);
    }
    // Read in every frame and before the caller looks at Select, so what counts is whether Shift
    // is down when the search is made.
    search_settings.exact_lives = shift_held();
    return step;
}

std::optional<SearchKind> kind_of_row(int row) {
    if (row == cpu_row || row == search_return_row) return std::nullopt;
    // Relies on SearchKind having the order of the rows: energy_row is 3, and 3 - 1 gives
    // SearchKind::energy.
    return static_cast<SearchKind>(row - lives_row);
}

// Must not be called with a step of 0, which would turn the last two settings off. For these two
// Right means changed and Left unchanged, however often it is pressed; the timer step has no
// limits here.
void step_test(int row, int step) {
    if (row == timers_row) search_settings.timer_step += step;
    if (row == energy_row) step_choice(search_settings.energy_test, step, std::size(energy_test_names));
    if (row == status_row) search_settings.status_changed = step > 0;
    if (row == slow_row) search_settings.slow_changed = step > 0;
}

std::string area_kind(const MemoryWriteRange& range) {
    switch (const StaticHandler handler = static_handler_of(range.handler)) {
    case HANDLER_RAM: return "RAM";
    case HANDLER_ROM: return "ROM";
    case HANDLER_RAMROM: return "RAMROM";
    case HANDLER_NOP: return "NOP";
    // A handler that is a bank also serves as its number in the text; whatever else remains is a
    // function of the driver.
    default: return is_bank(handler) ? string_printf("BANK%d", handler) : "CUSTOM";
    }
}

}  // namespace

MenuResult search_start_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    draw_cheat_menu(bitmap, search_rows(search_settings.cpu), cursor);

    const int step = follow_search_keys(cursor);
    if (step != 0 && cursor.row == cpu_row) {
        const int cpu = step_cpu(search_settings.cpu, step);
        // The areas belong to the CPU, so they are selected anew, but only if it really changed.
        // Where step_cpu comes back to the same CPU, a selection made by hand survives.
        if (std::exchange(search_settings.cpu, cpu) != cpu) search_select_areas();
    }
    if (!ui_key_pressed_once(IPT_UI_SELECT)) return read_exit_keys();
    if (const std::optional<SearchKind> kind = kind_of_row(cursor.row)) {
        const size_t count = search_start(*kind);
        // For the other kinds nothing has been struck out yet, so the count would just be the size
        // of the snapshot.
        if (kind == SearchKind::lives) {
            report_matches(count);
        } else {
            tell(ui_get_string(UiText::values_saved));
        }
    }
    return read_exit_keys(cursor.row == search_return_row);
}

MenuResult search_continue_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    // Shows the CPU that the search was started on. Left and Right have no effect on this row, as
    // step_test passes over it.
    std::vector<MenuRow> rows = search_rows(searched_cpu());
    // The sign is always shown, as in +1 or -2, since it tells which way the timer has to run.
    rows[timers_row].value = string_printf("%+d", search_settings.timer_step);
    rows[energy_row].value = energy_test_names[static_cast<int>(search_settings.energy_test)];
    rows[status_row].value = search_settings.status_changed ? "NE" : "E";
    rows[slow_row].value = search_settings.slow_changed ? "NE" : "E";
    draw_cheat_menu(bitmap, std::move(rows), cursor);

    // Lives have already been stepped in follow_search_keys; step_test handles only the rows with
    // a test.
    if (const int step = follow_search_keys(cursor)) step_test(cursor.row, step);
    if (!ui_key_pressed_once(IPT_UI_SELECT)) return read_exit_keys();
    if (const std::optional<SearchKind> kind = kind_of_row(cursor.row)) {
        report_matches(search_continue(*kind));
    }
    return read_exit_keys(cursor.row == search_return_row);
}

MenuResult search_results_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    // Collected anew in every frame, so a match struck out below is gone from the next one.
    const std::vector<SearchMatch> matches = search_matches(max_listed_matches);
    std::vector<MenuRow> rows;
    for (const SearchMatch& match : matches) {
        rows.push_back({address_text(match.place) +
                        string_printf(" = %.2X %.2X", match.start_value, match.previous_value)});
    }
    const int return_row = draw_cheat_menu(bitmap, std::move(rows), cursor);
    move_in_long_list(cursor, return_row);

    // With Shift, watches and cheats are made of the whole list.
    const std::span<const SearchMatch> all = matches;
    // On the return row the offset equals the size of the list, which subspan allows with a count
    // of 0. The current match is then empty, though Shift still gives the whole list.
    const std::span<const SearchMatch> current = all.subspan(cursor.row, cursor.row == return_row ? 0 : 1);
    const std::span<const SearchMatch> chosen = shift_held() ? all : current;
    if (ui_key_pressed_once(IPT_UI_WATCH_VALUE)) {
        for (const SearchMatch& match : chosen) watch_add(match.place);
    }
    if (ui_key_pressed_once(IPT_UI_ADD_CHEAT)) {
        for (const SearchMatch& match : chosen) search_result_add_cheat(match);
    }
    // Strikes out one match at a time, even with Shift. The next match moves up into the same row,
    // so holding the key goes on through the list.
    if (menu_key_repeat(IPT_UI_DELETE_CHEAT, results_delete_speed) && !current.empty()) {
        search_strike_out(current.front());
    }
    return read_exit_keys(ui_key_pressed_once(IPT_UI_SELECT) && cursor.row == return_row);
}

MenuResult search_areas_menu(PixelBitmap& bitmap, MenuCursor& cursor) {
    const int cpu = search_settings.cpu;
    std::vector<MenuRow> rows;
    for (const MemoryWriteRange& range : search_areas()) {
        rows.push_back(
            {address_text({cpu, range.start}) + "-" + address_text({cpu, range.end}) + " " + area_kind(range),
             ui_on_off(search_settings.area_selected[rows.size()])});
    }
    const int return_row = draw_cheat_menu(bitmap, std::move(rows), cursor);

    cursor.move(return_row + 1, menu_key_repeat);
    // Left and Right do the same, as there are only two values. The return row has no bit to flip.
    if (read_step(menu_repeat_speed, menu_key_repeat) != 0 && cursor.row != return_row) {
        search_settings.area_selected.flip(cursor.row);
    }
    return read_exit_keys(ui_key_pressed_once(IPT_UI_SELECT) && cursor.row == return_row);
}

void search_restore_results() {
    constexpr UiText message_by_state[] = {UiText::no_search, UiText::no_previous_values,
                                           UiText::already_restored, UiText::restored};
    // The message must be chosen before the undo, which changes the state: afterwards a successful
    // undo would be reported as already restored. The messages stand in the order of SearchState.
    tell(ui_get_string(message_by_state[static_cast<int>(search_state())]));
    search_undo();
}

}  // namespace qova
