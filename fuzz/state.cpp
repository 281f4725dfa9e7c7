// A save state of the stress scene, loaded and run for a few frames.
//
// Nearly all of a state is RAM, while the danger lies in registers and counters. So the input holds only the
// header and the small entries, and then a pattern that is laid over the large ones.
#include <algorithm>
#include <random>

#include "files/file.h"
#include "machine/requests.h"
#include "state/registry.h"
#include "state/state_file.h"
#include "target.h"

namespace qova {
namespace {

constexpr const char* set_name = "stress";
constexpr const char* state_path = "sta/stress-1.sta";
constexpr size_t header_size = 24;
constexpr size_t largest_small_entry = 0x200;

constexpr size_t frames_until_busy = 30;
constexpr size_t frames_after_load = 3;

struct ValidState {
    Bytes file;
    std::vector<size_t> small_bytes;  // places in the file
    std::vector<size_t> large_bytes;
    std::vector<size_t> small_value_sizes;
};

ValidState save_valid_state() {
    play_while([](size_t frame) {
        if (frame == frames_until_busy) schedule_state_save_load(StateAction::save, '1');
        return frame <= frames_until_busy;
    });
    ValidState state = {read_file(state_path)};

    size_t place = 0;
    while (place < header_size) state.small_bytes.push_back(place++);
    const auto add = [&](const StateEntry& entry) {
        const bool small = entry.bytes.size() <= largest_small_entry;
        const size_t value_size = state_element_sizes[entry.type];
        for (size_t at = 0; at < entry.bytes.size(); ++at) {
            (small ? state.small_bytes : state.large_bytes).push_back(place++);
            if (small && at % value_size == 0) state.small_value_sizes.push_back(value_size);
        }
    };
    for (const auto& [module_name, module] : state_registry().modules) {
        for (const auto& instance : module.instances) {
            for (const auto& [name, entry] : instance) add(entry);
        }
    }
    require(place == state.file.size(), "a state is a header and the entries");
    return state;
}

const ValidState& valid_state() {
    static const ValidState state = save_valid_state();
    return state;
}

// Makes a little-endian value 0, -1, the least or the greatest that it can be, or anything.
void spoil(std::span<u8> value, std::mt19937& random) {
    const u32 kind = random() % 6;
    for (u8& byte : value) byte = static_cast<u8>(kind >= 4 ? random() : kind & 1 ? 0xff : 0);
    if (kind & 2) value.back() ^= 0x80;
}

// The state as it was saved, and with ever fewer of its values spoilt.
std::vector<Bytes> state_seeds() {
    const ValidState& valid = valid_state();
    Bytes saved;
    for (const size_t place : valid.small_bytes) saved.push_back(valid.file[place]);

    std::vector<Bytes> seeds = {saved};
    std::mt19937 random;
    for (const u32 one_in : {1, 1, 1, 2, 2, 2, 4, 4, 8, 16, 32}) {
        Bytes seed = saved;
        std::span<u8> rest = std::span(seed).subspan(header_size);
        for (const size_t size : valid.small_value_sizes) {
            if (random() % one_in == 0) spoil(rest.first(size), random);
            rest = rest.subspan(size);
        }
        seeds.push_back(join_parts({seed, noise(random() % 100, one_in)}));
    }
    return seeds;
}

Bytes state_file_of(Input input) {
    const Input small = take_part(input);
    if (small.size() < header_size) return {small.begin(), small.end()};

    const ValidState& valid = valid_state();
    Bytes file = valid.file;
    for (size_t at = 0; at < std::min(small.size(), valid.small_bytes.size()); ++at) {
        file[valid.small_bytes[at]] = small[at];
    }
    for (size_t at = 0; !input.empty() && at < valid.large_bytes.size(); ++at) {
        file[valid.large_bytes[at]] = input[at % input.size()];
    }
    return file;
}

bool run_state(Input input) {
    const Bytes file = state_file_of(input);
    if (!state_save_load_begin(*open_memory_file(file), set_name, true)) return false;
    state_save_load_finish();

    write_file(state_path, file);
    schedule_state_save_load(StateAction::load, '1');
    play_frames(frames_after_load);
    return true;
}

}  // namespace

const FuzzTarget state_target = {
    "state", state_seeds, run_state,
    BoardSetup{.set = set_name, .machine = &neogeo_raster_machine, .sound = true, .idle = false}};

}  // namespace qova
