// qova-fuzz --target=NAME [--seeds=DIRECTORY] [libFuzzer's arguments]
//
// Writes the target's seeds into the directory, and then fuzzes it. Without a target, lists them. A target
// works in a temporary directory, so paths have to be absolute.
#include <cstdlib>
#include <iostream>

#include "target.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*run)(const qova::u8* data, size_t size));

namespace qova {
namespace {

const FuzzTarget* chosen_target = nullptr;

// libFuzzer passes over the arguments that start with two dashes.
std::string_view value_of(std::string_view prefix, std::span<char*> words) {
    for (const std::string_view word : words) {
        if (word.starts_with(prefix)) return word.substr(prefix.size());
    }
    return {};
}

void write_seeds(const std::filesystem::path& directory) {
    int number = 0;
    for (const Bytes& seed : chosen_target->seeds()) {
        write_file(directory / ("seed-" + std::to_string(++number)), seed);
    }
}

int run_input(const u8* data, size_t size) {
    chosen_target->run({data, size});
    return 0;
}

}  // namespace
}  // namespace qova

int main(int argc, char** argv) {
    using namespace qova;
    const std::span words(argv, argc);
    const std::string_view name = value_of("--target=", words);
    for (const FuzzTarget* target : fuzz_targets()) {
        if (name.empty()) std::cout << target->name << '\n';
        if (name == target->name) chosen_target = target;
    }
    if (name.empty()) return EXIT_SUCCESS;
    if (!chosen_target) {
        std::cerr << "There is no target named " << name << '\n';
        return EXIT_FAILURE;
    }

    int status = EXIT_FAILURE;
    with_target(*chosen_target, [&] {
        if (const std::string_view seeds = value_of("--seeds=", words); !seeds.empty()) write_seeds(seeds);
        status = LLVMFuzzerRunDriver(&argc, &argv, run_input);
    });
    return status;
}
