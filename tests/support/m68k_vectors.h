// Runs independently made single-instruction cases on a 68000-family core. The cases are not part of the
// repository: they are read from ../shared/vectors/m68000.txt.gz, or from the file that QOVA_VECTORS names.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/m68k_machine.h"

namespace qova {

struct VectorState {
    std::map<std::string, u32> registers;  // "d0" to "a6", "usp", "ssp", "sr" and "pc"
    std::map<u32, u8> memory;
};

struct VectorCase {
    std::string name;  // such as "cd0d [ABCD -(A5), -(A6)] 1"
    VectorState before;
    VectorState after;
    u32 sr_mask = 0xffff;  // leaves out the flags that the manual calls undefined

    u32 opcode() const { return std::stoul(name, nullptr, 16); }
};

// One line of the file.
VectorCase parse_vector(std::string_view line);

// Empty when there is no file.
std::vector<VectorCase> read_vectors();

// Expects every case to pass, and to write nowhere else. The machine's memory must be all zero.
void expect_vectors_pass(M68kMachine& machine, const std::vector<VectorCase>& vectors);

}  // namespace qova
