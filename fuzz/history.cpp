// Two parts: the history file and the information file, whose text is wrapped and shown.
#include "tools/history.h"

#include "machine/machine.h"
#include "menus/setup_pages.h"
#include "target.h"
#include "video/screen.h"

namespace qova {
namespace {

std::vector<Bytes> history_seeds() {
    // The run of 70 letters has no space to wrap at. The three texts differ in their line ends:
    // "\n", "\r\n" and, in the notes, "\r" alone.
    const std::string story =
        "$info=other\n$bio\n\nNo.\n\n$end\n\n$info=neogeo,demo\n$bio\n\nOne, two = three.\n\n" +
        std::string(70, 'w') + " and\tmore\r\n\r\n$end\n";
    const Bytes notes = bytes_of("$info=demorast\r$qova\r\rNotes.\r\r$end\r");
    return {join_parts({bytes_of(story), notes}), join_parts({{}, notes})};
}

bool run_history(Input input) {
    write_file("history.dat", take_part(input));
    write_file("qovainfo.dat", input);
    // An index made from the previous input's files would point into text that is no longer there.
    forget_history_indexes();

    // Poses as the clone, so that entries for demorast and for its parent demo both matter. The
    // true record is put back before the check below.
    const GameRecord* const running = std::exchange(Machine->game_record, find_game("demorast"));
    MenuCursor cursor;
    menu_game_history(*draw_target_bitmap, cursor);
    // Between 1 and 64, and taken from the input so that the same input repeats its result: 130
    // bytes give 1 + 2 = 3. The text must stay shorter than that, so a room of 1 allows only an
    // empty one.
    const size_t room = 1 + input.size() % 64;
    const std::optional<std::string> text = load_driver_history(*Machine->game_record, room);
    Machine->game_record = running;

    require(!text || text->size() < room, "the text fits its room");
    return text.has_value();
}

}  // namespace

const FuzzTarget history_target = {"history", history_seeds, run_history, BoardSetup{}};

}  // namespace qova
