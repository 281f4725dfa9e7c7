// D flip-flops with clear and preset, of the 7474 kind.
#pragma once

#include <optional>

namespace qova {

constexpr int max_flip_flops = 4;

struct FlipFlopInterface {
    void (*output_changed)() = nullptr;  // must be set
};

// An input that is left out stays as it was.
struct FlipFlopInputs {
    std::optional<bool> clear;
    std::optional<bool> preset;
    std::optional<bool> clock;
    std::optional<bool> d;
};

void flipflop_config(int which, const FlipFlopInterface& intf);
void flipflop_update(int which, const FlipFlopInputs& inputs);

// Unknown until the chip is first cleared, preset or clocked.
std::optional<bool> flipflop_output(int which);
std::optional<bool> flipflop_output_comp(int which);

}  // namespace qova
