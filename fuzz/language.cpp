// Two parts: a language file, and keys that lead through the translated menus.
#include "files/open.h"
#include "machine/machine.h"
#include "menus/game_texts.h"
#include "target.h"
#include "ui/default_text.h"
#include "ui/windows.h"
#include "video/screen.h"

namespace qova {
namespace {

constexpr int setup_menu_pages = 8;

// Gives every default text the same translation, as a pair of lines: the original, then its
// replacement.
Bytes translate_all(const std::string& translation) {
    std::string text =
        "; a comment\n[LangInfo]\nVersion=1\nLanguage=Test\nAuthor=Qova\nFont=none\n[Strings]\n";
    for (const DefaultText& entry : ui_default_text) {
        text += std::string(entry.text) + '\n' + translation + '\n';
    }
    return bytes_of(text);
}

std::vector<Bytes> language_seeds() {
    // The rows take these in turn: row 0 the first, row 1 the second, row 3 the first again, so
    // that eight pages use each at least twice. The last is one word of 90 letters, with no space
    // to break it at.
    const std::string translations[] = {"", "%s%n \t\xff", std::string(90, 'w')};
    std::vector<Bytes> seeds;
    for (int row = 0; row < setup_menu_pages; ++row) {
        const Bytes keys = keys_in_setup_menu(row, {KEY_DOWN, KEY_ENTER, KEY_RIGHT, KEY_GRAVE});
        seeds.push_back(join_parts({translate_all(translations[row % std::size(translations)]), keys}));
    }
    return seeds;
}

bool run_language(Input input) {
    write_file("fuzz.lng", take_part(input));
    const LangInfo info = uisting_init(osd_fopen({}, "fuzz", FileKind::language).get());
    ui_display_message_window(*draw_target_bitmap, legal_notice_text(*Machine->game_record));
    // These are the bytes that take_part left. An input without a marker is all language file and
    // leaves no keys.
    play_keys(input);
    return info.language == "Test";
}

}  // namespace

const FuzzTarget language_target = {"language", language_seeds, run_language, BoardSetup{}};

}  // namespace qova
