// Reads and runs the single-instruction cases. A line is "name | state before | what differs afterwards".
#include "support/m68k_vectors.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

#include "base/text.h"

namespace qova {

namespace {

constexpr u32 address_mask = M68kMachine::memory_size - 1;
constexpr u32 supervisor_bit = 0x2000;

// Throws when the text does not start with a hexadecimal number.
u32 from_hex(std::string_view digits) {
    return std::stoul(std::string(digits), nullptr, 16);
}

// Fields are "register=value" or "@address=bytes".
void apply_fields(std::string_view text, VectorState& state) {
    // A field replaces what the state already holds under the same register or address, so a
    // second call can apply just the differences.
    for (const std::string_view field : split(text, " \n")) {
        const std::string_view key = field.substr(0, field.find('='));
        // Each field needs its '='. Without one the key is the whole field, and this substr
        // throws.
        const std::string_view value = field.substr(key.size() + 1);
        if (key.starts_with('@')) {
            const u32 address = from_hex(key.substr(1));
            // Two digits make a byte: "@1000=4e71" puts 0x4e at 0x1000 and 0x71 at 0x1001.
            // Addresses past 0xffffff wrap round to 0.
            for (u32 i = 0; i < value.size() / 2; ++i) {
                state.memory[(address + i) & address_mask] =
                    static_cast<u8>(from_hex(value.substr(2 * i, 2)));
            }
        } else {
            state.registers[std::string(key)] = from_hex(value);
        }
    }
}

int register_number(const std::string& name) {
    if (name == "pc") return M68K_PC;
    if (name == "sr") return M68K_SR;
    if (name == "usp") return M68K_USP;
    if (name == "ssp") return M68K_ISP;
    // Any other name must be a letter and a digit, and all letters but 'd' count as an address
    // register: "a3" gives M68K_A0 + 3.
    return (name[0] == 'd' ? M68K_D0 : M68K_A0) + (name[1] - '0');
}

void set_up(M68kMachine& machine, const VectorState& state) {
    // Resetting first keeps the reset from overwriting the registers of the case.
    machine.reset();
    for (const auto& [address, byte] : state.memory) machine.put_byte(address, byte);

    // SR comes first, since it decides which stack pointer A7 is.
    const u32 sr = state.registers.at("sr");
    machine.set_reg(M68K_SR, sr);
    for (const auto& [name, value] : state.registers) machine.set_reg(register_number(name), value);
    // The loop has set both stack pointers under their own numbers; A7 then takes the active one.
    // With sr=2700 the supervisor bit is set, so that is ssp.
    machine.set_reg(M68K_A7, state.registers.at(sr & supervisor_bit ? "ssp" : "usp"));
}

// Says what came out wrong: nothing, if the case passed. Leaves zero at every address that the case names.
std::string run_vector(M68kMachine& machine, const VectorCase& vector) {
    set_up(machine, vector.before);
    machine.step();

    std::string faults;
    for (const auto& [name, expected] : vector.after.registers) {
        const u32 actual = machine.reg(register_number(name));
        const u32 mask = name == "sr" ? vector.sr_mask : name == "pc" ? address_mask : 0xffffffff;
        // The exclusive or leaves the bits that differ, and the mask drops those that do not
        // count. With a mask of fffb, an SR of 2704 passes for 2700. The program counter is
        // compared in its low 24 bits only.
        if ((actual ^ expected) & mask) {
            faults += string_printf(" %s=%x, not %x;", name.c_str(), actual, expected);
        }
    }
    for (const auto& [address, expected] : vector.after.memory) {
        const u8 actual = machine.byte_at(address);
        if (actual != expected) faults += string_printf(" @%x=%02x, not %02x;", address, actual, expected);
        // The state afterwards starts as a copy of the one before, so this loop also reaches every
        // byte that set_up wrote, and the next case finds zeros.
        machine.put_byte(address, 0);
    }
    return faults;
}

}  // namespace

VectorCase parse_vector(std::string_view line) {
    const std::vector<std::string_view> columns = split(line, "|");
    VectorCase vector{std::string(trim(columns.at(0)))};
    apply_fields(columns.at(1), vector.before);
    // The third column lists only what differs, so it is applied on top of a copy.
    vector.after = vector.before;
    apply_fields(columns.at(2), vector.after);
    // The mask is written like a register but is none. It has to leave the map, or register_number
    // would take it for an address register.
    if (const auto mask = vector.after.registers.extract("srmask")) vector.sr_mask = mask.mapped();
    return vector;
}

std::vector<VectorCase> read_vectors() {
    const char* other_file = std::getenv("QOVA_VECTORS");
    // gzopen also reads files that are not compressed, so QOVA_VECTORS may name plain text.
    gzFile file = gzopen(other_file ? other_file : QOVA_SOURCE_DIR "/../shared/vectors/m68000.txt.gz", "rb");
    if (file == nullptr) return {};

    std::vector<VectorCase> vectors;
    std::vector<char> line(0x10000);
    // A line with its newline has to fit in 65535 characters, as gzgets hands over a longer one in
    // pieces.
    while (gzgets(file, line.data(), static_cast<int>(line.size())) != nullptr) {
        if (!trim(line.data()).empty()) vectors.push_back(parse_vector(line.data()));
    }
    gzclose(file);
    return vectors;
}

void expect_vectors_pass(M68kMachine& machine, const std::vector<VectorCase>& vectors) {
    constexpr int most_reports = 40;
    int failures = 0;
    for (const VectorCase& vector : vectors) {
        const std::string faults = run_vector(machine, vector);
        // Failures past the fortieth are still counted but not described: of 100, the first 40 are
        // listed and the check below reports 100.
        if (!faults.empty() && ++failures <= most_reports) ADD_FAILURE() << vector.name << ":" << faults;
    }
    EXPECT_EQ(failures, 0);
    // Each case has cleared the addresses it names, so a byte that is not zero was written
    // elsewhere. One look at the end covers all cases, without telling which of them wrote it.
    EXPECT_TRUE(std::ranges::all_of(machine.memory(), [](u8 byte) { return byte == 0; }))
        << "an instruction wrote where its case expects no write";
}

}  // namespace qova
