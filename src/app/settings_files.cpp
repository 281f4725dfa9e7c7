// Loads and saves the settings files.
#include "app/settings_files.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "base/bits.h"
#include "files/open.h"
#include "input/coins.h"
#include "input/default_ports.h"
#include "input/port_values.h"
#include "input/settings_records.h"
#include "machine/machine.h"
#include "osd/input.h"
#include "sound/mixer.h"

namespace qova {
namespace {

// A file starts with its text and a version byte, from which the format of its records follows.
struct Signature {
    std::string_view text;
    int format_above_version;
};

constexpr Signature key_file_signature = {"QOVADEF", 1};
constexpr Signature game_file_signature = {"QOVACFG", 0};
constexpr std::string_view key_file_name = "default";

// Several times what the most elaborate settings take.
constexpr size_t largest_settings_file = 0x100000;

// The built-in assignments, as the host has adjusted them.
DefaultPortTable default_port_backup;

std::optional<std::vector<u8>> read_settings_file(std::string_view name) {
    const FileHandle file = osd_fopen(name, {}, FileKind::settings);
    if (!file) return std::nullopt;
    std::vector<u8> bytes(std::min(osd_file_size(*file), largest_settings_file));
    bytes.resize(osd_file_read(*file, bytes));
    return bytes;
}

// The records behind the signature; nothing for a file of another kind or version.
std::optional<SettingsReader> open_records(std::span<const u8> bytes, const Signature& signature) {
    const size_t length = signature.text.size();
    if (bytes.size() <= length || !std::ranges::equal(bytes.first(length), signature.text)) {
        return std::nullopt;
    }

    const int format = bytes[length] + signature.format_above_version;
    if (format < oldest_settings_format || format > newest_settings_format) return std::nullopt;
    return SettingsReader(bytes.subspan(length + 1), format);
}

void write_settings_file(std::string_view name, const Signature& signature, const SettingsWriter& records,
                         std::span<const u8> trailer = {}) {
    FileHandle file = osd_fopen(name, {}, FileKind::settings, FileMode::write);
    if (!file) return;

    const u8 version[] = {static_cast<u8>(newest_settings_format - signature.format_above_version)};
    osd_file_write(*file, signature.text);
    osd_file_write(*file, version);
    osd_file_write(*file, records.bytes());
    osd_file_write(*file, trailer);

    // The file layer tells the player of a failure, and the old file is still whole.
    std::ignore = osd_file_close(std::move(file));
}

// Each record holds the built-in sequence that the player's own replaced, and counts only while that is
// still the built-in one. This also tells apart the rows that share a type.
void apply_key_assignments(SettingsReader records) {
    DefaultPortTable table = default_port_table;
    while (!records.rest().empty()) {
        const u32 type = records.read_u32();
        const InputSequence built_in = records.read_seq();
        const InputSequence chosen = records.read_seq();
        if (records.failed()) return;

        for (size_t row = 0; row < table.size(); ++row) {
            const DefaultPort& original = default_port_backup[row];
            if (original.type == type && original.seq == built_in) table[row].seq = chosen;
        }
    }
    default_port_table = table;
}

void default_keys_load() {
    osd_input_customize_defaults(default_port_table);
    default_port_backup = default_port_table;

    const auto bytes = read_settings_file(key_file_name);
    if (!bytes) return;
    if (const auto records = open_records(*bytes, key_file_signature)) apply_key_assignments(*records);
}

void default_keys_save() {
    SettingsWriter records;
    for (size_t row = 0; row < default_port_table.size(); ++row) {
        records.write_u32(default_port_table[row].type);
        records.write_seq(default_port_backup[row].seq);
        records.write_seq(default_port_table[row].seq);
    }
    write_settings_file(key_file_name, key_file_signature, records);
    default_port_table = default_port_backup;
}

std::vector<InputPort> read_game_ports(SettingsReader& records) {
    std::vector<InputPort> ports;
    for (const InputPort& built_in : input_ports_default) {
        ports.push_back(records.read_port());
        ports.back().name = built_in.name;
    }
    return ports;
}

// Whether the menus, or a toggle switch, can have made `stored` of the driver's entry.
bool is_possible_change(const InputPort& stored, InputPort allowed) {
    if (!allowed.seq.empty()) allowed.seq = stored.seq;

    if (allowed.base_type() == IPT_EXTENSION) {
        const AnalogTuning tuning = AnalogTuning::from_type(stored.type);
        if (tuning.sensitivity > 0) allowed.type = tuning.to_type();
    } else if (port_is_analog(allowed.type)) {
        allowed.type = replace_bits(allowed.type, stored.type, IPF_REVERSE);
    } else if (allowed.base_type() == IPT_DIPSWITCH_NAME || allowed.type & IPF_TOGGLE) {
        allowed.default_value = stored.default_value;
    }
    return stored == allowed;
}

void apply_game_settings(SettingsReader records) {
    if (records.read_u32() != input_ports_default.size()) return;
    if (read_game_ports(records) != input_ports_default) return;

    const std::vector<InputPort> ports = read_game_ports(records);
    std::array<u32, coin_slots> coins;
    for (u32& count : coins) count = records.read_u32();
    const u32 tickets = records.read_u32();
    if (records.failed() || !std::ranges::equal(ports, input_ports_default, is_possible_change)) return;

    input_ports = ports;
    coin_records_restore(coins, tickets);
    mix_load_levels(records.rest());
}

}  // namespace

bool input_settings_load() {
    default_keys_load();

    const auto bytes = read_settings_file(Machine->game_record->short_name);
    if (bytes) {
        if (const auto records = open_records(*bytes, game_file_signature)) apply_game_settings(*records);
    }
    input_ports_rest();
    input_ports_update();
    return bytes.has_value();
}

void input_settings_save() {
    default_keys_save();

    SettingsWriter records;
    records.write_u32(static_cast<u32>(input_ports_default.size()));
    for (const InputPort& port : input_ports_default) records.write_port(port);
    for (const InputPort& port : input_ports) records.write_port(port);
    for (const u32 count : coin_count) records.write_u32(count);
    records.write_u32(dispensed_tickets);
    write_settings_file(Machine->game_record->short_name, game_file_signature, records, mix_save_levels());
}

}  // namespace qova
