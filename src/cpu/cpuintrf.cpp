/*
 * Turns a reference to a CPU, whether the active one, a number or a type, into a core's interface
 * row, then calls the row's functions or reads its fields. A reference that finds nothing is
 * logged and answered with absent_cpu, so the public functions need no null test of the row. Calls
 * by number that touch registers or memory go through SwitchedCore, which makes that CPU active
 * and brings the previous one back afterwards. Calls that only ask about the core itself do not
 * switch.
 */
#include "cpu/cpuintrf.h"

#include <cstdio>

#include "base/log.h"
#include "base/text.h"
#include "cpu/cpu_slots.h"
#include "cpu/timer.h"
#include "memory/lookup_table.h"

namespace qova {
namespace {

// What an operation works on in place of a CPU that is not there: it does nothing, and all of it is zero.
constexpr CpuInterface absent_cpu = {
    .reset = [](const void*) {},
    .execute = [](int) { return 0; },
    .get_reg = [](int) { return u32{0}; },
    .set_reg = [](int, u32) {},
    .set_irq_line = [](int, bool) {},
    .set_irq_callback = [](IrqAckCallback) {},
    .info = [](const void*, int) { return std::string(); },
    .dasm = [](u32) { return Disassembly(); },
    .read_byte = [](u32) { return u8{0}; },
    .write_byte = [](u32, u8) {},
    .set_op_base = [](u32) {},
};

bool is_present(const CpuInterface& core) {
    return &core != &absent_cpu;
}

// Each public function hands down its own __func__, so the log names what was called, as in
// "cpunum_get_reg() called for invalid cpu num!".
const CpuInterface& checked(const CpuInterface* core, const char* operation, const char* complaint) {
    if (core) return *core;
    error_log_printf("%s() called %s!\n", operation, complaint);
    return absent_cpu;
}

const CpuInterface* find_core(int cpu) {
    return cpu >= 0 && cpu < cpu_count ? &cpu_slots[cpu].core : nullptr;
}

const CpuInterface& active_core(const char* operation) {
    return checked(active_cpu >= 0 ? &cpu_slots[active_cpu].core : nullptr, operation, "with no active cpu");
}

const CpuInterface& numbered_core(const char* operation, int cpu) {
    return checked(find_core(cpu), operation, "for invalid cpu num");
}

const CpuInterface& typed_core(const char* operation, u32 type) {
    return checked(find_cpu_interface(type), operation, "with invalid cpu type");
}

// A numbered CPU's core, with that CPU active for as long as this lives.
class SwitchedCore {
public:
    // For a missing CPU the active one is pushed again, so the destructor has a context to pop in
    // either case. As a temporary, the object lives to the end of the full expression, so a call's
    // result is ready before the previous CPU comes back.
    SwitchedCore(const char* operation, int cpu)
        : core_(numbered_core(operation, cpu)), context_(is_present(core_) ? cpu : active_cpu) {}

    const CpuInterface& operator*() const { return core_; }
    const CpuInterface* operator->() const { return &core_; }

private:
    // Must stay ahead of context_: members are initialized in the order of declaration, and
    // context_ reads core_ to choose its CPU.
    const CpuInterface& core_;
    ScopedCpuContext context_;
};

// A negative shift goes left, any other goes right: a PC of 0x100 gives 0x200 with a shift of -1,
// and 0x20 with 3. The offset is added after the shift, so it is in bytes.
u32 pc_byte(const CpuInterface& core) {
    const u32 pc = core.get_reg(REG_PC);
    const int shift = core.address_shift;
    return (shift < 0 ? pc << -shift : pc >> shift) + core.pc_byte_offset;
}

u32 address_mask(const CpuInterface& core) {
    return is_present(core) ? address_mask_of(core.address_bits) : 0;
}

std::string text(const CpuInterface& core, int which) {
    return core.info(nullptr, which);
}

// Cycle tables are optional: a core without this function gives null, and set_cycle_table() below
// likewise does nothing for a core that lacks its counterpart.
const u8* get_cycle_table(const CpuInterface& core, int which) {
    return core.get_cycle_table ? core.get_cycle_table(which) : nullptr;
}

void set_cycle_table(const CpuInterface& core, int which, const u8* table) {
    if (core.set_cycle_table) core.set_cycle_table(which, table);
}

// The registers in the core's layout, each followed by a blank, with long lines broken.
std::string register_lines(const CpuInterface& core) {
    constexpr size_t line_width = 79;
    std::string lines;
    size_t line_start = 0;
    for (const char entry : core.info(nullptr, CPU_INFO_REG_LAYOUT)) {
        if (entry == 0) break;
        const bool line_break = static_cast<u8>(entry) == reg_layout_line_break;
        // Register entries are read as signed, so a byte of 0xFF asks for -1 whether or not char
        // is signed.
        const std::string shown = line_break ? "" : core.info(nullptr, static_cast<i8>(entry));
        // The 1 is for the blank that follows. On a line of 72 characters, a text of 6 fills it to
        // 79 and stays, while one of 7 starts a new line.
        if (line_break || (!shown.empty() && lines.size() - line_start + shown.size() + 1 > line_width)) {
            lines += '\n';
            line_start = lines.size();
        }
        if (!shown.empty()) lines += shown + ' ';
    }
    return lines;
}

}  // namespace

bool require_active_cpu(const char* operation) {
    return is_present(active_core(operation));
}

// The active CPU

void activecpu_adjust_icount(int delta) {
    if (int* icount = active_core(__func__).icount) *icount += delta;
}

int activecpu_get_icount() {
    const int* icount = active_core(__func__).icount;
    return icount ? *icount : 0;
}

void activecpu_reset_banking() {
    const CpuInterface& core = active_core(__func__);
    core.set_op_base(pc_byte(core));
}

// The core gets a plain bool, so only the two CORE_ states can be passed on; LINE_HOLD, for
// instance, is logged and changes nothing.
void activecpu_set_irq_line(int line, LineState state) {
    const CpuInterface& core = active_core(__func__);
    if (state == CORE_LINE_CLEAR || state == CORE_LINE_ASSERT) {
        core.set_irq_line(line, state == CORE_LINE_ASSERT);
    } else if (is_present(core)) {
        // Logged only for a real CPU, as active_core() has already reported a missing one.
        error_log_printf("activecpu_set_irq_line called when cpu_set_irq_line should have been used!\n");
    }
}

std::string activecpu_dump_state() {
    // Each hex digit holds four bits, rounded up: 24 address bits give 6 digits, and 17 give 5.
    const int digits = (activecpu_address_bits() + 3) / 4;
    const CpuInterface& core = active_core(__func__);
    if (!is_present(core)) return "";
    const u32 pc = core.get_reg(REG_PC);
    return string_printf("CPU #%d [%s]\n%s\n%0*X: %s\n\n", active_cpu, activecpu_name().c_str(),
                         register_lines(core).c_str(), digits, pc, core.dasm(pc).text.c_str());
}

const u8* activecpu_get_cycle_table(int which) {
    return get_cycle_table(active_core(__func__), which);
}

void activecpu_set_cycle_tbl(int which, const u8* table) {
    set_cycle_table(active_core(__func__), which, table);
}

u32 activecpu_get_reg(int regnum) {
    return active_core(__func__).get_reg(regnum);
}

void activecpu_set_reg(int regnum, u32 value) {
    active_core(__func__).set_reg(regnum, value);
}

u32 activecpu_get_pc_byte() {
    return pc_byte(active_core(__func__));
}

void activecpu_set_op_base(u32 address) {
    active_core(__func__).set_op_base(address);
}

Disassembly activecpu_dasm(u32 pc) {
    return active_core(__func__).dasm(pc);
}

std::string activecpu_flags() {
    return active_core(__func__).info(nullptr, CPU_INFO_FLAGS);
}

std::string activecpu_dump_reg(int regnum) {
    return active_core(__func__).info(nullptr, regnum);
}

// A CPU by number

int cpunum_execute(int cpu, int cycles) {
    const SwitchedCore core(__func__, cpu);
    // The base is taken from this CPU's own PC before the core runs, since another CPU may have
    // been active in the meantime.
    core->set_op_base(pc_byte(*core));
    return core->execute(cycles);
}

// The callback is set last, so it stands whatever the reset left in the core. A null one leaves
// the core's callback alone.
void cpunum_reset(int cpu, const void* param, IrqAckCallback callback) {
    const SwitchedCore core(__func__, cpu);
    core->reset(param);
    if (callback) core->set_irq_callback(callback);
}

u8 cpunum_read_byte(int cpu, u32 address) {
    return SwitchedCore(__func__, cpu)->read_byte(address);
}

// A write to a device may set a timer. That ends a running CPU's slice, so the timer soon fires; but nothing
// stops a cheat or high-score file from asking for thousands of such writes at one moment.
void cpunum_write_byte(int cpu, u32 address, u8 data) {
    // Tested before the CPU is looked up, so a dropped write neither switches contexts nor checks
    // the number.
    if (timers_are_scarce()) return error_log_printf("cpu #%d: write to %08x dropped\n", cpu, address);
    SwitchedCore(__func__, cpu)->write_byte(address, data);
}

const u8* cpunum_get_cycle_table(int cpu, int which) {
    return get_cycle_table(*SwitchedCore(__func__, cpu), which);
}

void cpunum_set_cycle_tbl(int cpu, int which, const u8* table) {
    set_cycle_table(*SwitchedCore(__func__, cpu), which, table);
}

u32 cpunum_get_reg(int cpu, int regnum) {
    return SwitchedCore(__func__, cpu)->get_reg(regnum);
}

void cpunum_set_reg(int cpu, int regnum, u32 value) {
    SwitchedCore(__func__, cpu)->set_reg(regnum, value);
}

u32 cpunum_get_pc_byte(int cpu) {
    return pc_byte(*SwitchedCore(__func__, cpu));
}

void cpunum_set_op_base(int cpu, u32 address) {
    SwitchedCore(__func__, cpu)->set_op_base(address);
}

Disassembly cpunum_dasm(int cpu, u32 pc) {
    return SwitchedCore(__func__, cpu)->dasm(pc);
}

std::string cpunum_flags(int cpu) {
    return SwitchedCore(__func__, cpu)->info(nullptr, CPU_INFO_FLAGS);
}

std::string cpunum_dump_reg(int cpu, int regnum) {
    return SwitchedCore(__func__, cpu)->info(nullptr, regnum);
}

// With the CPU switched in, the dump of the active CPU serves here too. A missing CPU must be
// caught first, or the CPU that was active before would be printed in its place.
std::string cpunum_dump_state(int cpu) {
    const SwitchedCore core(__func__, cpu);
    return is_present(*core) ? activecpu_dump_state() : "";
}

void* cpunum_get_context_ptr(int cpu) {
    // The order matters: a bad number must not reach cpu_context_is_live() or cpu_slots. There is
    // no switch here, as that would make the registers live and the saved copy stale.
    if (!is_present(numbered_core(__func__, cpu)) || cpu_context_is_live(cpu)) return nullptr;
    return cpu_slots[cpu].context.data();
}

const CpuInterface& cpunum_interface(int cpu) {
    return numbered_core(__func__, cpu);
}

void cpu_set_m68k_reset_hook(int cpu, void (*callback)()) {
    const SwitchedCore core(__func__, cpu);
    // A bad number ends here too, as absent_cpu has no set_reset_callback. The call below relies
    // on fatal_error() not returning, since the pointer may be null.
    if (core->type != CPU_M68000 || !core->set_reset_callback) {
        fatal_error("Trying to set m68k reset vector on non-68k cpu\n");
    }
    core->set_reset_callback(callback);
}

void dump_all_cpu_states() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) std::puts(cpunum_dump_state(cpu).c_str());
    // Flushed at once, so the text is out even if the program stops abnormally soon after.
    std::fflush(stdout);
}

IrqRequest cpu_irq_code_convert(int cpu, int code) {
    switch (numbered_core(__func__, cpu).type) {
    case CPU_Z80: return {.line = 0, .vector = code};
    case CPU_M68000: return {.line = code, .vector = autovector};
    default: return {.line = code, .vector = code};
    }
}

// What a core says about itself, for the active CPU, a CPU by number and a CPU type

// clang-format off
int activecpu_default_irq_line() { return active_core(__func__).default_irq_line; }
// The functions by number from here on make no switch, as their answers describe the core and not
// the state of one CPU.
int cpunum_default_irq_line(int cpu) { return numbered_core(__func__, cpu).default_irq_line; }
int cputype_default_irq_line(u32 type) { return typed_core(__func__, type).default_irq_line; }

int activecpu_default_irq_vector() { return active_core(__func__).default_irq_vector; }
int cpunum_default_irq_vector(int cpu) { return numbered_core(__func__, cpu).default_irq_vector; }
int cputype_default_irq_vector(u32 type) { return typed_core(__func__, type).default_irq_vector; }

int activecpu_address_bits() { return active_core(__func__).address_bits; }
int cpunum_address_bits(int cpu) { return numbered_core(__func__, cpu).address_bits; }
int cputype_address_bits(u32 type) { return typed_core(__func__, type).address_bits; }

u32 activecpu_address_mask() { return address_mask(active_core(__func__)); }
u32 cpunum_address_mask(int cpu) { return address_mask(numbered_core(__func__, cpu)); }
u32 cputype_address_mask(u32 type) { return address_mask(typed_core(__func__, type)); }

int activecpu_address_shift() { return active_core(__func__).address_shift; }
int cpunum_address_shift(int cpu) { return numbered_core(__func__, cpu).address_shift; }
int cputype_address_shift(u32 type) { return typed_core(__func__, type).address_shift; }

int activecpu_endianess() { return active_core(__func__).endianess; }
int cpunum_endianess(int cpu) { return numbered_core(__func__, cpu).endianess; }
int cputype_endianess(u32 type) { return typed_core(__func__, type).endianess; }

int activecpu_databus_width() { return active_core(__func__).databus_width; }
int cpunum_databus_width(int cpu) { return numbered_core(__func__, cpu).databus_width; }
int cputype_databus_width(u32 type) { return typed_core(__func__, type).databus_width; }

int activecpu_align_unit() { return active_core(__func__).align_unit; }
int cpunum_align_unit(int cpu) { return numbered_core(__func__, cpu).align_unit; }
int cputype_align_unit(u32 type) { return typed_core(__func__, type).align_unit; }

int activecpu_max_inst_len() { return active_core(__func__).max_inst_len; }
int cpunum_max_inst_len(int cpu) { return numbered_core(__func__, cpu).max_inst_len; }
int cputype_max_inst_len(u32 type) { return typed_core(__func__, type).max_inst_len; }

// These texts come from the core's info function without a context, and the CPU asked about need
// not be active, so they must not depend on its registers.
std::string activecpu_name() { return text(active_core(__func__), CPU_INFO_NAME); }
std::string cpunum_name(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_NAME); }
std::string cputype_name(u32 type) { return text(typed_core(__func__, type), CPU_INFO_NAME); }

std::string activecpu_core_family() { return text(active_core(__func__), CPU_INFO_FAMILY); }
std::string cpunum_core_family(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_FAMILY); }
std::string cputype_core_family(u32 type) { return text(typed_core(__func__, type), CPU_INFO_FAMILY); }

std::string activecpu_core_version() { return text(active_core(__func__), CPU_INFO_VERSION); }
std::string cpunum_core_version(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_VERSION); }
std::string cputype_core_version(u32 type) { return text(typed_core(__func__, type), CPU_INFO_VERSION); }

std::string activecpu_core_file() { return text(active_core(__func__), CPU_INFO_FILE); }
std::string cpunum_core_file(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_FILE); }
std::string cputype_core_file(u32 type) { return text(typed_core(__func__, type), CPU_INFO_FILE); }

std::string activecpu_core_credits() { return text(active_core(__func__), CPU_INFO_CREDITS); }
std::string cpunum_core_credits(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_CREDITS); }
std::string cputype_core_credits(u32 type) { return text(typed_core(__func__, type), CPU_INFO_CREDITS); }

// A layout is a string of bytes rather than text to print. In register_lines() a byte is a
// register to show, a line break mark, or the 0 that ends the list.
std::string activecpu_reg_layout() { return text(active_core(__func__), CPU_INFO_REG_LAYOUT); }
std::string cpunum_reg_layout(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_REG_LAYOUT); }
std::string cputype_reg_layout(u32 type) { return text(typed_core(__func__, type), CPU_INFO_REG_LAYOUT); }

std::string activecpu_win_layout() { return text(active_core(__func__), CPU_INFO_WIN_LAYOUT); }
std::string cpunum_win_layout(int cpu) { return text(numbered_core(__func__, cpu), CPU_INFO_WIN_LAYOUT); }
std::string cputype_win_layout(u32 type) { return text(typed_core(__func__, type), CPU_INFO_WIN_LAYOUT); }
// clang-format on

}  // namespace qova
