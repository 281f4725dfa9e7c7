// The running game's controls: a driver's port definitions, expanded into entries that each carry
// the input sequence that drives them. The menus and the settings file edit these entries.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "input/sequence.h"
#include "machine/port_definition.h"

namespace qova {

// The fields of a PortDefinition, with a sequence. An analog control is two entries: its own and,
// right behind it, an IPT_EXTENSION entry with its minimum (mask), maximum (default_value) and
// AnalogTuning. No other IPT_EXTENSION record becomes an entry, and no entry marks the end.
struct InputPort {
    u16 mask = 0;
    u16 default_value = 0;  // also the present position of a DIP switch or a toggle
    u32 type = 0;
    std::string_view name;
    InputSequence seq;

    u32 base_type() const { return port_base_type(type); }
    bool operator==(const InputPort&) const = default;
};

extern std::vector<InputPort> input_ports;          // live
extern std::vector<InputPort> input_ports_default;  // as the driver defines them

std::vector<InputPort> input_ports_expand(std::span<const PortDefinition> definitions);

// Expands a game's definitions into both arrays, with every control at rest.
void input_ports_open(std::span<const PortDefinition> definitions);

// Releases both arrays.
void input_port_free();

// False for a type word that is inactive, or a cheat while cheats are off.
bool port_is_enabled(u32 type);

// The sequence that really drives an entry of `input_ports`, with CODE_DEFAULT and CODE_PREVIOUS
// followed up.
const InputSequence& port_effective_seq(const InputPort& port);

// The entry's own name or else its type's; empty when it has neither.
inline std::string_view input_port_name(const InputPort& port) {
    return port.name;
}

}  // namespace qova
