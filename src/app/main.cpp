// The program's entry: read the configuration, run the game, close the logs.
#include <cstdlib>
#include <filesystem>

#include "app/configuration.h"
#include "app/crash_report.h"
#include "app/life_cycle.h"
#include "files/read_failures.h"
#include "files/replacement.h"

namespace {

// The first word of the command line has no directory when the program was found through PATH.
std::string program_path(std::span<const char* const> words) {
    std::error_code error;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error && !words.empty() ? words.front() : path;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qova;
    const std::span<const char* const> words(argv, argc);
    install_crash_report(map_file_name(program_path(words)));

    auto [game, status] = read_configuration(words);
    if (game && !emulate_game(*game)) status = EXIT_FAILURE;
    // A file that could not be read or saved fails a run that went well; a command's own status says more.
    const bool files_failed = !close_config_files() || any_write_failed() || any_read_failed();
    if (files_failed && status == EXIT_SUCCESS) status = EXIT_FAILURE;
    return status;
}
