// Saves and loads what is registered for the machine as a whole, which leaves out the CPUs' registers.
#pragma once

#include "files/open.h"
#include "state/state_file.h"
#include "support/temp_directory.h"

namespace qova {

constexpr size_t state_header_size = 24;

inline Bytes save_machine_state() {
    const TempDirectory directory;
    FileHandle file = osd_fopen("test", "0", FileKind::state, FileMode::write);
    state_save_save_begin();
    state_save_save_continue();
    state_save_save_finish(*file, "test", true);
    return osd_file_close(std::move(file)) ? read_file("sta/test-0.sta") : Bytes();
}

[[nodiscard]] inline bool load_machine_state(const Bytes& state) {
    if (!state_save_load_begin(*open_memory_file(state), "test", true)) return false;
    state_save_load_continue();
    state_save_load_finish();
    return true;
}

}  // namespace qova
