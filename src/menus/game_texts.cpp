/*
 * Composes the texts for the legal notice, the game's warnings and its information page, and
 * returns them as strings without drawing anything. The first two work from the game record they
 * are given, whereas game_info_text reads the current Machine, whose game and machine records must
 * be set by then. Sections are built by small helpers that end their own lines, so the callers add
 * only the blank lines between them.
 */
#include "menus/game_texts.h"

#include "base/text.h"
#include "cpu/cpuintrf.h"
#include "machine/machine.h"
#include "sound/sndintrf.h"
#include "ui/text.h"

namespace qova {
namespace {

struct Warning {
    u32 flag;
    UiText text;
};

// The lines appear in this order. The flags for a game that does not work and for unemulated
// protection are absent because game_warnings_text words them separately.
constexpr Warning warnings[] = {
    {GAME_IMPERFECT_COLORS, UiText::imperfect_colors},
    {GAME_WRONG_COLORS, UiText::wrong_colors},
    {GAME_IMPERFECT_GRAPHICS, UiText::imperfect_graphics},
    {GAME_IMPERFECT_SOUND, UiText::imperfect_sound},
    {GAME_NO_SOUND, UiText::no_sound},
    {GAME_NO_COCKTAIL, UiText::no_cocktail},
};

std::string working_clones_text(const GameRecord& game, std::span<const GameRecord* const> games) {
    std::string names;
    for (const GameRecord* other : games) {
        // The game itself cannot turn up here, since the caller asks only when it does not work.
        if (other->is_variant_of(game) && other->works()) names += string_printf("%s\n", other->short_name);
    }
    // With no names the heading is left out too.
    return names.empty() ? "" : "\n\n" + ui_get_string(UiText::working_clones) + "\n\n" + names;
}

std::string clock_text(int hz) {
    // The remainder is padded with zeros to keep its place value: 3579545 gives " 3.579545 MHz"
    // and 894886 gives " 894.886 kHz". The leading space parts it from the name before it.
    if (hz >= 1'000'000) return string_printf(" %d.%06d MHz", hz / 1'000'000, hz % 1'000'000);
    return string_printf(" %d.%03d kHz", hz / 1000, hz % 1000);
}

std::string remark(UiText text) {
    return " (" + ui_get_string(text) + ")";
}

std::string cpu_section(const MachineRecord& board) {
    std::string text = ui_get_string(UiText::cpu) + ":\n";
    for (const DeclaredCpu& cpu : board.cpus()) {
        text += cputype_name(cpu.cpu_type) + clock_text(cpu.cpu_clock);
        if (cpu.cpu_type & CPUFLAG_AUDIO) text += remark(UiText::sound_cpu);
        text += "\n";
    }
    return text;
}

std::string sound_section(const MachineRecord& board) {
    std::string text = ui_get_string(UiText::sound);
    if (board.sound_attributes & SOUND_SUPPORTS_STEREO) text += remark(UiText::stereo);
    text += ":\n";
    for (const DeclaredSoundChip& chip : board.sound_chips()) {
        // A count or clock of 0 is left out; a count of 2 puts "2x" before the name.
        if (const int count = sound_chip_count(chip)) text += string_printf("%dx", count);
        text += sound_chip_name(chip);
        if (const int clock = sound_chip_clock(chip)) text += clock_text(clock);
        text += "\n";
    }
    return text;
}

std::string screen_section(const GameRecord& game, const MachineRecord& board) {
    // A vector screen is not described by a pixel resolution, so this returns before the size is
    // read.
    if (board.video_attributes & VIDEO_VECTOR_SCREEN) return ui_get_string(UiText::vector_game) + "\n";
    return ui_get_string(UiText::screen_resolution) +
           string_printf(":\n%d x %d (%s) %f Hz\n", Machine->visible_area.width(),
                         Machine->visible_area.height(), game.flags & ORIENT_SWAP_XY ? "V" : "H",
                         board.frames_per_second);
}

}  // namespace

std::string legal_notice_text(const GameRecord& game) {
    // The question may come from a language file, so it is not handed to printf.
    constexpr std::string_view placeholder = "%s";
    std::string question = ui_get_string(UiText::legal_question);
    const size_t position = question.find(placeholder);
    // Replaces the first placeholder only. A question without one is shown as it is.
    if (position != std::string::npos) question.replace(position, placeholder.size(), game.description);
    return ui_get_string(UiText::legal_warning) + "\n\n" + question + "\n\n" +
           ui_get_string(UiText::legal_answer);
}

std::string game_warnings_text(const GameRecord& game, std::span<const GameRecord* const> games) {
    std::string problems;
    for (const Warning& warning : warnings) {
        if (game.flags & warning.flag) problems += ui_get_string(warning.text) + "\n";
    }
    // An empty result tells the caller that there is nothing to warn about.
    if (problems.empty() && game.works()) return "";

    // For a game flagged as not working, that one statement takes the place of the list of
    // problems.
    std::string text = game.flags & GAME_NOT_WORKING
                           ? ui_get_string(UiText::not_working) + "\n"
                           : ui_get_string(UiText::known_problems) + "\n\n" + problems;
    if (game.flags & GAME_UNEMULATED_PROTECTION) text += ui_get_string(UiText::unemulated_protection) + "\n";
    if (!game.works()) text += working_clones_text(game, games);
    return text + "\n\n" + ui_get_string(UiText::type_ok);
}

std::string game_info_text() {
    const GameRecord& game = *Machine->game_record;
    const MachineRecord& board = *Machine->machine_record;
    // The heading ends in a blank line, and each section is followed by another except the last.
    return string_printf("%s\n%s %s\n\n", game.description, game.year, game.manufacturer) +
           cpu_section(board) + "\n" + sound_section(board) + "\n" + screen_section(game, board);
}

}  // namespace qova
