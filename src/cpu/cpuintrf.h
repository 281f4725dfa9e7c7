// How everything else reaches a CPU: the active one (`activecpu_`), one by its number (`cpunum_`), or a core
// by its type (`cputype_`). Naming a CPU that is not there is logged, does nothing, and gives 0 or no text.
#pragma once

#include <string>
#include <vector>

#include "cpu/cpu_core.h"
#include "memory/memory.h"

namespace qova {

// CPUs are numbered from 0, in the order of the machine record.
inline int cpu_count = 0;

enum LineState : int {
    LINE_CLEAR,
    LINE_ASSERT,
    LINE_HOLD,   // asserted until the CPU acknowledges the interrupt
    LINE_PULSE,  // asserted and cleared at once

    // The only two that activecpu_set_irq_line() takes. They differ from the above so that a driver which
    // should have called cpu_set_irq_line() is caught.
    CORE_LINE_CLEAR = 100,
    CORE_LINE_ASSERT,
};

// Start-up and shut-down

// Has the program use other cores than those of cpu_interface_table.
void cpu_use_interface_table(std::span<const CpuInterface* const> table);

// Forgets all CPUs. A row that stands at the wrong index of the table is fatal.
void cpu_interface_check();
[[nodiscard]] bool cpu_init_one(int cpu, u32 type);
void cpu_exit_one(int cpu);
void cpu_exit_all();

// What memory_init() needs to know about the CPUs.
std::vector<CpuBus> cpu_buses();

// Switching the active CPU, up to four deep. Registers are copied only between CPUs that share a core.

void cpu_push_context(int cpu);
void cpu_pop_context();

// Makes a CPU the active one for as long as it lives.
class ScopedCpuContext {
public:
    explicit ScopedCpuContext(int cpu) { cpu_push_context(cpu); }
    ~ScopedCpuContext() { cpu_pop_context(); }
    ScopedCpuContext(const ScopedCpuContext&) = delete;
    ScopedCpuContext& operator=(const ScopedCpuContext&) = delete;
};

// Whether there is an active CPU. If not, logs that `operation` needed one.
bool require_active_cpu(const char* operation);

// The active CPU

void activecpu_adjust_icount(int delta);
int activecpu_get_icount();
void activecpu_reset_banking();
void activecpu_set_irq_line(int line, LineState state);
const u8* activecpu_get_cycle_table(int which);
void activecpu_set_cycle_tbl(int which, const u8* table);
u32 activecpu_get_reg(int regnum);
void activecpu_set_reg(int regnum, u32 value);
u32 activecpu_get_pc_byte();
void activecpu_set_op_base(u32 address);
Disassembly activecpu_dasm(u32 pc);
std::string activecpu_flags();
std::string activecpu_dump_reg(int regnum);
std::string activecpu_dump_state();

int activecpu_default_irq_line();
int activecpu_default_irq_vector();
int activecpu_address_bits();
u32 activecpu_address_mask();
int activecpu_address_shift();
int activecpu_endianess();
int activecpu_databus_width();
int activecpu_align_unit();
int activecpu_max_inst_len();
std::string activecpu_name();
std::string activecpu_core_family();
std::string activecpu_core_version();
std::string activecpu_core_file();
std::string activecpu_core_credits();
std::string activecpu_reg_layout();
std::string activecpu_win_layout();

// A CPU by number, which is the active one for the length of the call

int cpunum_execute(int cpu, int cycles);
void cpunum_reset(int cpu, const void* param, IrqAckCallback callback);
u8 cpunum_read_byte(int cpu, u32 address);
void cpunum_write_byte(int cpu, u32 address, u8 data);  // does nothing while timers_are_scarce()
const u8* cpunum_get_cycle_table(int cpu, int which);
void cpunum_set_cycle_tbl(int cpu, int which, const u8* table);
u32 cpunum_get_reg(int cpu, int regnum);
void cpunum_set_reg(int cpu, int regnum, u32 value);
u32 cpunum_get_pc_byte(int cpu);
void cpunum_set_op_base(int cpu, u32 address);
Disassembly cpunum_dasm(int cpu, u32 pc);
std::string cpunum_flags(int cpu);
std::string cpunum_dump_reg(int cpu, int regnum);
std::string cpunum_dump_state(int cpu);

// Sets what the RESET instruction calls. Fatal on anything but a 68000.
void cpu_set_m68k_reset_hook(int cpu, void (*callback)());

// A CPU by number, without a switch

// Null while the CPU's registers are the live ones of its core.
void* cpunum_get_context_ptr(int cpu);
const CpuInterface& cpunum_interface(int cpu);
int cpunum_default_irq_line(int cpu);
int cpunum_default_irq_vector(int cpu);
int cpunum_address_bits(int cpu);
u32 cpunum_address_mask(int cpu);
int cpunum_address_shift(int cpu);
int cpunum_endianess(int cpu);
int cpunum_databus_width(int cpu);
int cpunum_align_unit(int cpu);
int cpunum_max_inst_len(int cpu);
std::string cpunum_name(int cpu);
std::string cpunum_core_family(int cpu);
std::string cpunum_core_version(int cpu);
std::string cpunum_core_file(int cpu);
std::string cpunum_core_credits(int cpu);
std::string cpunum_reg_layout(int cpu);
std::string cpunum_win_layout(int cpu);

// A core by type, with or without CPUFLAG_ bits. These need no running machine.

int cputype_default_irq_line(u32 type);
int cputype_default_irq_vector(u32 type);
int cputype_address_bits(u32 type);
u32 cputype_address_mask(u32 type);
int cputype_address_shift(u32 type);
int cputype_endianess(u32 type);
int cputype_databus_width(u32 type);
int cputype_align_unit(u32 type);
int cputype_max_inst_len(u32 type);
std::string cputype_name(u32 type);
std::string cputype_core_family(u32 type);
std::string cputype_core_version(u32 type);
std::string cputype_core_file(u32 type);
std::string cputype_core_credits(u32 type);
std::string cputype_reg_layout(u32 type);
std::string cputype_win_layout(u32 type);

// Prints every CPU's registers on standard output.
void dump_all_cpu_states();

struct IrqRequest {
    int line;
    int vector;
};

// What the result of an interrupt function means to a CPU: a vector for the Z80, a level for the 68000.
IrqRequest cpu_irq_code_convert(int cpu, int code);

}  // namespace qova
