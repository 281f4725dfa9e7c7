/*
 * Keeps a slot for each CPU, with its core's functions and a buffer for its registers, and
 * switches between CPUs that may share a core. cpu_interface_check has to run first, since it
 * clears the slots and sizes the table of live registers; cpu_init_one then fills the slots in
 * ascending order. After that, cpu_push_context and cpu_pop_context change the active CPU through
 * make_active, which copies registers only when a different CPU of the same core needs them.
 */
#include "cpu/cpu_slots.h"

#include "base/log.h"
#include "cpu/cpuintrf.h"
#include "machine/machine.h"
#include "memory/bus.h"

namespace qova {

std::array<CpuSlot, max_cpus> cpu_slots;

namespace {

constexpr u32 cpu_flag_bits = 0xff00;
constexpr int max_context_depth = 4;

struct SwitchState {
    std::span<const CpuInterface* const> table = cpu_interface_table;
    std::vector<int> core_loaded_cpu;  // for each core group, whose registers are the live ones
    std::array<int, max_context_depth> cpu_context_stack{};
    int cpu_context_stack_top = 0;
} state;

// A group is numbered by the lowest type whose core has the same file text, so types that share a
// core also share one entry in `core_loaded_cpu`.
u32 core_group_of(u32 type) {
    u32 group = 0;
    while (cputype_core_file(group) != cputype_core_file(type)) ++group;
    return group;
}

// A CPU's registers stay in its core until another CPU of the same core needs it.
void make_active(int cpu) {
    // With CPUs 0 and 1 on one core and CPU 2 on another, going from 0 to 2 and back to 0 copies
    // nothing for CPU 0, while going from 0 to 1 saves the registers of 0 and loads those of 1.
    if (cpu == active_cpu) return;
    if (cpu == no_cpu) {
        active_cpu = no_cpu;
        return;
    }

    CpuSlot& slot = cpu_slots[cpu];
    int& loaded = state.core_loaded_cpu[slot.core_group];
    if (loaded != cpu && loaded != no_cpu) {
        cpu_slots[loaded].core.get_context(cpu_slots[loaded].context.data());
    }

    // The CPU and its memory are selected before set_context, so the core restores its registers
    // with the right CPU active.
    active_cpu = cpu;
    memory_set_active_cpu(cpu);
    if (loaded != cpu) {
        slot.core.set_context(slot.context.data());
        loaded = cpu;
    }
}

int cpu_address_bits_lookup(int cpu) {
    const std::optional<int> address_bits = readmem_to_bits(cpu_slots[cpu].core.read_byte);
    if (!address_bits) {
        fatal_error("CPU #%d memory handlers don't have a table entry in readmem_to_bits!\n", cpu);
    }
    return *address_bits;
}

// The Z80 drives all sixteen address lines for a port, but most boards look at the low eight only.
u32 port_address_mask_of(const DeclaredCpu& declared) {
    const bool narrow = declared.type_index() == CPU_Z80 && !(declared.cpu_type & CPUFLAG_16BIT_PORTS);
    return address_mask_of(narrow ? 8 : port_address_bits);
}

}  // namespace

const CpuInterface* find_cpu_interface(u32 type) {
    type &= ~cpu_flag_bits;
    return type < state.table.size() ? state.table[type] : nullptr;
}

void cpu_use_interface_table(std::span<const CpuInterface* const> table) {
    state.table = table;
}

void cpu_interface_check() {
    for (u32 type = 0; type < state.table.size(); ++type) {
        const CpuInterface* row = state.table[type];
        if (row->type != type) {
            fatal_error("CPU #%u [%s] wrong ID %u: check enum CPU_... in src/cpuintrf.h!\n", type,
                        cputype_name(type).c_str(), row->type);
        }
    }
    // One entry per type is enough, because a group number is itself a type number.
    state.core_loaded_cpu.assign(state.table.size(), no_cpu);
    state.cpu_context_stack_top = 0;
    cpu_slots = {};
    cpu_count = 0;
    active_cpu = no_cpu;
}

bool cpu_init_one(int cpu, u32 type) {
    const CpuInterface* row = find_cpu_interface(type);
    if (!row) {
        error_log_printf("cpu_init_one() called with invalid cpu type!\n");
        return false;
    }
    const size_t context_size = row->get_context(nullptr);
    if (context_size == 0) {
        error_log_printf("CPU #%d claims to need no context buffer!\n", cpu);
        return false;
    }

    CpuSlot& slot = cpu_slots[cpu];
    slot = {*row, core_group_of(type), std::vector<u8>(context_size)};
    // Set directly and not through make_active, because the core's init needs to know its CPU but
    // there is no emulated memory to select yet.
    active_cpu = cpu;
    slot.core.init();
    slot.core.get_context(slot.context.data());
    // The init may have overwritten live registers of another CPU on this core. Marking none as
    // loaded makes the next switch restore them from a saved context.
    state.core_loaded_cpu[slot.core_group] = no_cpu;
    active_cpu = no_cpu;
    cpu_count = cpu + 1;
    return true;
}

void cpu_exit_one(int cpu) {
    CpuSlot& slot = cpu_slots[cpu];
    if (slot.core.exit) slot.core.exit();
    slot.context = std::vector<u8>();
}

void cpu_exit_all() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) cpu_exit_one(cpu);
    cpu_count = 0;
}

std::vector<CpuBus> cpu_buses() {
    std::vector<CpuBus> buses;
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        buses.push_back({
            .data_bits = cpunum_databus_width(cpu),
            .address_bits = cpu_address_bits_lookup(cpu),
            .port_address_mask = port_address_mask_of(Machine->machine_record->cpu[cpu]),
            .program_counter = [] { return activecpu_get_reg(REG_PC); },
        });
    }
    return buses;
}

void cpu_push_context(int cpu) {
    if (state.cpu_context_stack_top == max_context_depth) {
        fatal_error("fatal: CPU switches nested too deeply\n");
    }
    // The previous CPU may be no_cpu, which the matching cpu_pop_context then restores.
    state.cpu_context_stack[state.cpu_context_stack_top++] = active_cpu;
    make_active(cpu);
}

void cpu_pop_context() {
    make_active(state.cpu_context_stack[--state.cpu_context_stack_top]);
}

// True means that the CPU's current registers are in its core and the copy in its slot may be
// stale. This can hold for a CPU that is not active.
bool cpu_context_is_live(int cpu) {
    return state.core_loaded_cpu[cpu_slots[cpu].core_group] == cpu;
}

}  // namespace qova
