// Expands port definitions, and finds the keys behind an entry.
#include "input/ports.h"

#include "input/default_ports.h"
#include "input/port_values.h"
#include "options/run_options.h"

namespace qova {
namespace {

// Turns a driver's port definitions into live entries and finds the keys that drive each of them.
// input_ports_open expands the definitions into the defaults, copies those to the live array and
// then resets the port state that points into it. An entry without keys of its own holds
// CODE_DEFAULT, which port_effective_seq looks up at each call, so a changed default row takes
// effect without touching the entries.
constexpr InputSequence no_keys;

// The default row of a control; for the second entry of an analog control, the row after it.
const DefaultPort* default_row(u32 control_type, bool second_entry) {
    // Depends on the two rows of an analog type being neighbours in the table. A missing row stays
    // null and is not stepped past.
    const DefaultPort* row = find_default_port(control_type);
    return row && second_entry ? row + 1 : row;
}

bool takes_keys(u32 type) {
    const u32 base = port_base_type(type);
    return base != PORT_START && base != IPT_DIPSWITCH_NAME && base != IPT_DIPSWITCH_SETTING;
}

// The record carries a key code in its mask and a joystick code in its default_value. Two standard
// codes become alternatives; otherwise the key is taken alone, or the joystick code if the key is
// CODE_NONE.
InputSequence assigned_keys(const PortDefinition& assignment) {
    const InputCode key = assignment.mask;
    const InputCode joystick = assignment.default_value;
    if (is_standard_code(key) && is_standard_code(joystick)) return {key, CODE_OR, joystick};
    return {key == CODE_NONE ? joystick : key};
}

InputPort make_entry(const PortDefinition& record, const DefaultPort* row) {
    InputPort entry{record.mask, record.default_value, record.type, record.name, {}};
    if (entry.name.empty() && row) entry.name = row->name;
    if (takes_keys(record.type)) input_seq_set_1(entry.seq, CODE_DEFAULT);
    return entry;
}

}  // namespace

std::vector<InputPort> input_ports;
std::vector<InputPort> input_ports_default;

std::vector<InputPort> input_ports_expand(std::span<const PortDefinition> definitions) {
    std::vector<InputPort> entries;
    auto rest = definitions;
    while (!rest.empty() && port_base_type(rest.front().type) != IPT_END) {
        const u32 control_type = rest.front().type;
        const size_t records = port_is_analog(control_type) ? 2 : 1;
        // An analog control whose second record is missing is dropped whole, since taking two
        // records would reach past the span.
        if (records > rest.size()) break;
        const auto control = rest.first(records);
        rest = rest.subspan(records);

        for (size_t i = 0; i < records; ++i) {
            entries.push_back(make_entry(control[i], default_row(control_type, i > 0)));
            // `rest` already stands behind all records of the control. After an analog control,
            // the first extension therefore gives the keys of its first entry, and the next one
            // those of its second.
            if (!rest.empty() && rest.front().type == IPT_EXTENSION) {
                entries.back().seq = assigned_keys(rest.front());
                rest = rest.subspan(1);
            }
        }
    }
    return entries;
}

void input_ports_open(std::span<const PortDefinition> definitions) {
    input_ports_default = input_ports_expand(definitions);
    input_ports = input_ports_default;
    input_ports_rest();
}

void input_port_free() {
    input_ports_open({});
}

bool port_is_enabled(u32 type) {
    return !(type & IPF_INACTIVE) && (!(type & IPF_CHEAT) || run_options.cheat);
}

// `port` must be an element of input_ports, as the search walks back through its neighbours. Two
// entries in a row with CODE_PREVIOUS both end at the entry before them.
const InputSequence& port_effective_seq(const InputPort& port) {
    const InputPort* const first = input_ports.data();
    const InputPort* entry = &port;
    while (entry != first && entry->seq.first() == CODE_PREVIOUS) --entry;

    const bool second_entry = entry != first && entry->base_type() == IPT_EXTENSION;
    // The second half of an analog control is judged by the type in front of it, whose flags and
    // default rows count for both halves.
    const u32 control_type = second_entry ? entry[-1].type : entry->type;
    if (!port_is_enabled(control_type)) return no_keys;
    if (entry->seq.first() != CODE_DEFAULT) return entry->seq;

    const DefaultPort* row = default_row(control_type, second_entry);
    return row ? row->seq : no_keys;
}

}  // namespace qova
