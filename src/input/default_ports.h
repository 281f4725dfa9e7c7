// The name and the default keys of every type of control. The player's general key assignments
// are changes to this table.
#pragma once

#include <array>
#include <string_view>

#include "input/sequence.h"
#include "machine/port_definition.h"

namespace qova {

struct DefaultPort {
    u32 type = 0;  // a PortType with its player bits
    std::string_view name;
    InputSequence seq;
};

// The key-assignment file stores the rows in this order. An analog type has two rows: the keys
// that lower its value, then those that raise it.
using DefaultPortTable = std::array<DefaultPort, 175>;
extern DefaultPortTable default_port_table;

// The first row for a type word's type and player, or null.
const DefaultPort* find_default_port(u32 type);

// That row's sequence; an empty one when there is no such row.
const InputSequence& port_type_default_seq(u32 type);

}  // namespace qova
