// The functions behind the static handler numbers: writes to ROM, no-ops and unmapped addresses.
#pragma once

#include <string>

#include "memory/cpu_data.h"

namespace qova {

// Fills the static rows of a CPU's four handler tables.
void memory_init_static_handlers(MemoryCpuData& cpu);

// Any static handler of an 8-bit memory bus as a function, for a bank that is redirected to it.
ReadHandler8 static_read_handler8(StaticHandler number);
WriteHandler8 static_write_handler8(StaticHandler number);

// Logs a line, led by the active CPU's number and program counter.
void log_for_active_cpu(const std::string& text);

}  // namespace qova
