// Two parts: the database of high-score tables, and the game's saved table.
#include <filesystem>

#include "target.h"

namespace qova {
namespace {

constexpr const char* table_path = "hi/demo.hi";

// The idle program sets up the first range of each.
std::vector<Bytes> hiscore_seeds() {
    return {
        join_parts({bytes_of("; a comment\nother:\n0:0:1:0:0\n\ndemo:\ndemorast:\n0:100000:4:00:00\n"),
                    noise(3, 1)}),
        join_parts(
            {bytes_of("demo:\r\n0:100000:2:0:0\r\n0:31fffe:6:0:0\r\n0:3bfffe:12:0:0\r\n"), noise(40, 1)}),
    };
}

bool run_hiscore(Input input) {
    write_file("hiscore.dat", take_part(input));
    write_file(table_path, input);
    play_frames(2);

    // The table is saved anew only when it was found and loaded.
    return std::filesystem::file_size(table_path) != input.size();
}

}  // namespace

const FuzzTarget hiscore_target = {"hiscore", hiscore_seeds, run_hiscore, BoardSetup{.sound = true}};

}  // namespace qova
