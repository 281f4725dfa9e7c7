/*
 * Turns requests on the CPUs' interrupt, reset and halt inputs into calls on the cores. The line
 * setters pack a request into the integer parameter of a zero-delay timer, whose callback records
 * the line's state and vector and then drives the core. When the core acknowledges, irq_ack()
 * consults that record, releases a held line and supplies the vector unless a driver callback
 * does. The interrupt functions work on the active CPU and either return a code or queue the line
 * themselves. Initialization needs cpu_count and the CPU interfaces in place, because it fills and
 * registers the record for each CPU.
 */
#include "cpu/interrupts.h"

#include <array>
#include <optional>

#include "base/bits.h"
#include "base/log.h"
#include "cpu/timer.h"
#include "machine/machine.h"
#include "state/registry.h"

namespace qova {
namespace {

// The lines that have a state and a vector on record.
constexpr int lines_per_cpu = 8;

// The line arrays are flat, with eight entries per CPU in a row. All but the driver callbacks are
// registered for save states.
struct InterruptInputs {
    std::array<u8, max_cpus> irq_enable{};
    std::array<i32, max_cpus> irq_vector{};
    std::array<u8, max_cpus * lines_per_cpu> irq_line_state{};
    std::array<i32, max_cpus * lines_per_cpu> irq_line_vector{};
    std::array<IrqAckCallback, max_cpus> driver_irq_callbacks{};
} inputs;

bool is_recorded(int line) {
    return line >= 0 && line < lines_per_cpu;
}

int line_index(int cpu, int line) {
    return cpu * lines_per_cpu + line;
}

bool is_cpu(int cpu) {
    return cpu >= 0 && cpu < cpu_count;
}

// A change on its way to a core, which has to fit into a timer's parameter.
struct LineChange {
    u32 cpu : 4;
    u32 state : 4;
    u32 line : 7;
    u32 has_vector : 1;
    i32 vector : 16;
};

// Without a vector the field holds 0, so has_vector is what tells a real vector of 0 from none.
// Values beyond 16 signed bits lose their upper part.
void queue(TimerCallback apply, int cpu, LineState state, int line = 0, std::optional<int> vector = {}) {
    const LineChange change = {
        .cpu = bits(cpu, 0, 4),
        .state = bits(state, 0, 4),
        .line = bits(line, 0, 7),
        .has_vector = vector.has_value(),
        .vector = static_cast<i16>(vector.value_or(0)),
    };
    timer_add_oneshot(TIME_NOW, std::bit_cast<int>(change), apply);
}

// The core sees no difference between LINE_HOLD and LINE_ASSERT. It lies in the recorded state,
// which irq_ack() checks to decide whether to release the line.
void drive_core_line(int cpu, int line, int state) {
    const ScopedCpuContext context(cpu);
    switch (state) {
    case LINE_CLEAR: return activecpu_set_irq_line(line, CORE_LINE_CLEAR);
    case LINE_ASSERT:
    case LINE_HOLD: return activecpu_set_irq_line(line, CORE_LINE_ASSERT);
    case LINE_PULSE:
        activecpu_set_irq_line(line, CORE_LINE_ASSERT);
        return activecpu_set_irq_line(line, CORE_LINE_CLEAR);
    default: error_log_printf("cpu_manualirqcallback cpu #%d, line %d, unknown state %d\n", cpu, line, state);
    }
}

void cpu_manualirqcallback(int param) {
    const auto change = std::bit_cast<LineChange>(param);
    if (is_recorded(change.line)) {
        const int index = line_index(change.cpu, change.line);
        // The record is written before the core is driven, so an acknowledge that comes during
        // that call already finds the new state and vector. Without a vector in the request, the
        // earlier one stays in force.
        inputs.irq_line_state[index] = change.state;
        if (change.has_vector) inputs.irq_line_vector[index] = change.vector;
    }
    drive_core_line(change.cpu, change.line, change.state);
    // Asserting, holding or pulsing a line wakes whoever waits for this CPU's interrupt; clearing
    // does not.
    if (change.state != LINE_CLEAR) cpu_fire_interrupt_trigger(change.cpu);
}

void clear_all_irq_lines_callback(int cpu) {
    const ScopedCpuContext context(cpu);
    activecpu_set_irq_line(IRQ_LINE_NMI, CORE_LINE_CLEAR);
    for (int line = 0; line < cpunum_interface(cpu).irq_line_count; ++line) {
        activecpu_set_irq_line(line, CORE_LINE_CLEAR);
    }
}

void reset_line_callback(int param) {
    const auto change = std::bit_cast<LineChange>(param);
    // This has to be asked before the suspension changes below, which would wipe the evidence. A
    // clear that follows no assert therefore leaves the core as it is, while a pulse resets it in
    // either case.
    const bool released = change.state == LINE_CLEAR && cpu_is_suspended(change.cpu, SUSPEND_RESET);
    if (released || change.state == LINE_PULSE) cpu_reset_core(change.cpu);
    cpu_change_suspend(change.cpu, change.state == LINE_ASSERT, SUSPEND_RESET);
}

void halt_line_callback(int param) {
    const auto change = std::bit_cast<LineChange>(param);
    // Only the two steady states mean anything to the halt input; a pulse or hold is ignored.
    if (change.state == LINE_ASSERT || change.state == LINE_CLEAR) {
        cpu_change_suspend(change.cpu, change.state == LINE_ASSERT, SUSPEND_HALT);
    }
}

// A core takes an interrupt only while its CPU is the active one, so one callback serves them all.
int irq_ack(int line) {
    const int cpu = active_cpu;
    int vector = cpunum_default_irq_vector(cpu);
    if (is_recorded(line)) {
        const int index = line_index(cpu, line);
        vector = inputs.irq_line_vector[index];
        // A held line drops on its first acknowledge, whereas an asserted one stays until it is
        // cleared. The core is called directly here, since its CPU is already the active one.
        if (inputs.irq_line_state[index] == LINE_HOLD) {
            activecpu_set_irq_line(line, CORE_LINE_CLEAR);
            inputs.irq_line_state[index] = LINE_CLEAR;
        }
    }
    const IrqAckCallback driver_callback = inputs.driver_irq_callbacks[cpu];
    // The driver callback replaces the vector but not the release of a held line, which has
    // happened by now.
    return driver_callback ? driver_callback(line) : vector;
}

bool active_cpu_takes_interrupts(const char* operation) {
    return require_active_cpu(operation) && inputs.irq_enable[active_cpu] != 0;
}

}  // namespace

// The range check comes first, so the suspension query only ever gets a valid CPU number.
bool cpu_is_running(int cpu) {
    return is_cpu(cpu) && !cpu_is_suspended(cpu, SUSPEND_HALT | SUSPEND_RESET | SUSPEND_DISABLED);
}

void cpu_set_irq_line(int cpu, int line, LineState state) {
    // Whether the CPU runs is decided when the request is made, not when the timer delivers it.
    if (cpu_is_running(cpu)) queue(cpu_manualirqcallback, cpu, state, line);
}

void cpu_set_irq_line_vector_state(int cpu, int line, LineState state, int vector) {
    if (cpu_is_running(cpu)) queue(cpu_manualirqcallback, cpu, state, line, vector);
}

void cpu_generate_interrupt(int cpu, int code) {
    if (code == IRQ_CODE_NMI) {
        cpu_set_irq_line(cpu, IRQ_LINE_NMI, LINE_PULSE);
    } else if (code != IRQ_CODE_NONE) {
        // The code is split into a line and a vector, and the line is held, so the request lasts
        // until the core acknowledges it.
        const IrqRequest request = cpu_irq_code_convert(cpu, code);
        cpu_set_irq_line_vector_state(cpu, request.line, LINE_HOLD, request.vector);
    }
}

void cpu_set_reset_line(int cpu, LineState state) {
    // The test is is_cpu() and not cpu_is_running(), or a CPU held in reset could not be let go
    // again.
    if (is_cpu(cpu)) queue(reset_line_callback, cpu, state);
}

void cpu_set_halt_line(int cpu, LineState state) {
    if (is_cpu(cpu)) queue(halt_line_callback, cpu, state);
}

void cpu_set_irq_vector(int cpu, int line, int vector) {
    if (is_cpu(cpu) && is_recorded(line)) inputs.irq_line_vector[line_index(cpu, line)] = vector;
}

void cpu_set_irq_callback(int cpu, IrqAckCallback callback) {
    if (is_cpu(cpu)) inputs.driver_irq_callbacks[cpu] = callback;
}

void cpu_set_interrupt_enable(int cpu, bool enable) {
    if (!is_cpu(cpu)) return;
    inputs.irq_enable[cpu] = enable;
    // The flag changes at once, but the lines are cleared through a timer like other changes to a
    // core. Enabling leaves the lines alone.
    if (!enable) timer_add_oneshot(TIME_NOW, cpu, clear_all_irq_lines_callback);
}

void cpu_fire_interrupt_trigger(int cpu) {
    timer_fire_trigger(TRIGGER_INT_BASE + cpu);
}

void interrupt_enable_w(u32, u8 data) {
    if (require_active_cpu(__func__)) cpu_set_interrupt_enable(active_cpu, data != 0);
}

void interrupt_vector_w(u32, u8 data) {
    // Writing the value already in place does nothing. A different one also clears all of the
    // CPU's lines, so pending requests are dropped.
    if (!require_active_cpu(__func__) || inputs.irq_vector[active_cpu] == data) return;
    inputs.irq_vector[active_cpu] = data;
    timer_add_oneshot(TIME_NOW, active_cpu, clear_all_irq_lines_callback);
}

// A core whose default line is irq_line_from_vector gets the byte last written through
// interrupt_vector_w(). The caller passes the result on to cpu_generate_interrupt().
int interrupt() {
    if (!active_cpu_takes_interrupts(__func__)) return IRQ_CODE_NONE;
    const int line = activecpu_default_irq_line();
    return line == irq_line_from_vector ? inputs.irq_vector[active_cpu] : line;
}

int nmi_interrupt() {
    if (active_cpu_takes_interrupts(__func__)) cpu_generate_interrupt(active_cpu, IRQ_CODE_NMI);
    // The NMI has been queued above, so answering IRQ_CODE_NONE keeps the caller from raising a
    // second interrupt.
    return IRQ_CODE_NONE;
}

int ignore_interrupt() {
    require_active_cpu(__func__);
    return IRQ_CODE_NONE;
}

int m68_irq(int level) {
    if (active_cpu_takes_interrupts(__func__)) {
        // The vector is stored at once and the line follows by timer, so the autovector is in
        // place when the level is acknowledged.
        cpu_set_irq_vector(active_cpu, level, autovector);
        cpu_set_irq_line(active_cpu, level, LINE_HOLD);
    }
    return IRQ_CODE_NONE;
}

void cpu_interrupts_init() {
    inputs = {};
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        for (int line = 0; line < lines_per_cpu; ++line) {
            cpu_set_irq_vector(cpu, line, cpunum_default_irq_vector(cpu));
        }
    }

    // Because the entries of one CPU lie together, a prefix covers the CPUs in use: 3 CPUs
    // register the first 24.
    const int lines = cpu_count * lines_per_cpu;
    state_save_register_uint8("cpu", 0, "irq enable", std::span(inputs.irq_enable).first(cpu_count));
    state_save_register_int32("cpu", 0, "irq vector", std::span(inputs.irq_vector).first(cpu_count));
    state_save_register_uint8("cpu", 0, "irqline state", std::span(inputs.irq_line_state).first(lines));
    state_save_register_int32("cpu", 0, "irqline vector", std::span(inputs.irq_line_vector).first(lines));
}

// The recorded line states and vectors are left as they are; only the enable flag, the vector
// register and the callback return to their defaults.
void cpu_interrupts_reset(int cpu) {
    inputs.irq_enable[cpu] = true;
    inputs.irq_vector[cpu] = 0xff;  // an undriven data bus
    inputs.driver_irq_callbacks[cpu] = nullptr;
}

void cpu_reset_core(int cpu) {
    cpunum_reset(cpu, Machine->machine_record->cpu[cpu].reset_param, irq_ack);
}

}  // namespace qova
