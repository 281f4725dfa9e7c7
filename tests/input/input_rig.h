// A machine without CPUs whose frames update the given input ports, with the fake host's controls.
#pragma once

#include "input/code_table.h"
#include "input/port_values.h"
#include "input/ports.h"
#include "support/bare_machine.h"
#include "support/fake_osd.h"

namespace qova {

class InputRig {
public:
    explicit InputRig(std::span<const PortDefinition> definitions = {}) {
        fake_osd = {};
        code_init();
        input_ports_open(definitions);
        machine.board.vblank_duration = 1000;
        machine.start({.vblank_start = input_ports_update, .vblank_end = input_ports_vblank_end});
    }

    ~InputRig() {
        input_port_free();
        input_code_close();
    }

    // Port 0 after the next update, with just these inputs held.
    u16 update(const std::set<u32>& held = {}) {
        fake_osd.pressed = held;
        input_ports_update();
        return read_input_port(0);
    }

    BareMachine machine;
};

}  // namespace qova
