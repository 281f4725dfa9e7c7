#include "memory/opcode_window.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/log.h"
#include "memory/cpu_data.h"
#include "memory/static_handlers.h"

namespace qova {
namespace {

OpcodeWindow& window_of(MemoryCpuData& cpu) {
    return &cpu == active_memory ? opcode_window : cpu.parked_window;
}

// The image mirrors the region and nothing else, so other memory holds its own opcodes.
std::span<const u8> opcodes_for(const MemoryCpuData& cpu, std::span<const u8> memory) {
    const u8* region = cpu.region.data();
    const std::less<const u8*> before;
    if (before(memory.data(), region) || !before(memory.data(), region + cpu.region.size())) return memory;
    const auto position = static_cast<size_t>(memory.data() - region);
    return position < cpu.opcode_image.size() ? cpu.opcode_image.subspan(position) : memory;
}

// Opens the window on as much of the memory behind `number` as the program can run through from `pc`.
void open_window(const MemoryCpuData& cpu, u32 pc, u8 number) {
    const auto& [lookup, handlers] = cpu.memory.read;
    const u32 mask = cpu.memory.address_mask;
    const LookupTable::Run run = lookup.run_around(pc & mask);
    const u32 start = std::max(run.start, handlers.offset(number));
    const u32 end = std::min(run.end, mask);
    const u32 skipped = start - handlers.offset(number);

    std::span<const u8> memory = handlers.memory(number);
    if (start > end || skipped >= memory.size()) {
        opcode_window = {};
        return;
    }
    memory = memory.subspan(skipped, std::min<u64>(memory.size() - skipped, u64{end} - start + 1));

    // Taking over the address bits that the bus ignores spares every fetch the masking.
    memory_set_opcode_window(start | (pc & ~mask), opcodes_for(cpu, memory), memory);
}

}  // namespace

void set_opbase(u32 pc) {
    const MemoryCpuData& cpu = *active_memory;
    if (!cpu.opbase_hook && opcode_window.contains(pc)) return;

    const std::optional<u32> address = cpu.opbase_hook ? cpu.opbase_hook(pc) : pc;
    if (!address) return;

    const u8 number = cpu.memory.read.lookup.run_around(*address & mem_address_mask()).number;
    if (cpu.memory.read.handlers.is_memory(number)) {
        open_window(cpu, pc, number);
    } else {
        if (error_log_enabled() && number != opcode_window.opcode_entry) {
            log_for_active_cpu("warning - op-code execute on mapped I/O");
        }
        opcode_window = {};
    }
    opcode_window.opcode_entry = number;
}

OpbaseHook memory_set_opbase_hook(int cpu, OpbaseHook hook) {
    close_opcode_window(cpu);
    return std::exchange(memory_cpu_data[cpu].opbase_hook, hook);
}

void memory_set_opcode_window(u32 start, std::span<const u8> opcodes, std::span<const u8> arguments) {
    const u32 word_size = active_memory->word_size();
    const auto size = static_cast<u32>(std::min(opcodes.size(), arguments.size()) / word_size * word_size);
    // The wider buses fetch two bytes at a time, so the last byte cannot begin a fetch.
    const u32 limit = word_size == 1 || size == 0 ? size : size - 1;
    opcode_window = {start, limit, opcodes.data(), arguments.data()};
}

void memory_set_opcode_base(int cpu, std::span<u8> image) {
    memory_cpu_data[cpu].opcode_image = image;
    close_opcode_window(cpu);
}

void close_opcode_window(int cpu) {
    window_of(memory_cpu_data[cpu]) = {};
}

void close_opcode_windows_on_bank(int bank) {
    for (MemoryCpuData& cpu : memory_cpu_data) {
        OpcodeWindow& window = window_of(cpu);
        if (window.opcode_entry == bank) window = {};
    }
}

}  // namespace qova
