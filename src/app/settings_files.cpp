// Loads and saves the settings files.
#include "app/settings_files.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

#include "base/bits.h"
#include "base/text.h"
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

std::vector<u8> read_settings_file(FakeFileHandle& file) {
    std::vector<u8> bytes(std::min(osd_file_size(file), largest_settings_file));
    bytes.resize(osd_file_read(file, bytes));
    return bytes;
}

// What is wrong with a file, said after its path; empty when nothing is.
using Trouble = std::string;

// The records behind the signature, or what is wrong with the file.
struct Records {
    std::optional<SettingsReader> reader;
    Trouble trouble;
};

Records open_records(std::span<const u8> bytes, const Signature& signature) {
    const size_t length = signature.text.size();
    if (bytes.empty()) return {.trouble = "is empty"};
    const std::span<const u8> start = bytes.first(std::min(bytes.size(), length));
    if (!std::ranges::equal(start, signature.text.substr(0, start.size()))) {
        return {.trouble = "is not a settings file"};
    }
    if (bytes.size() <= length) return {.trouble = "is cut short"};

    const int format = bytes[length] + signature.format_above_version;
    if (format < oldest_settings_format || format > newest_settings_format) {
        return {.trouble = string_printf("has version %d, which this program does not read", bytes[length])};
    }
    return {.reader = SettingsReader(bytes.subspan(length + 1), format)};
}

Trouble trouble_of(const SettingsReader& records) {
    return records.cut_short() ? "is cut short" : "holds an input sequence that this program cannot read";
}

// Said at the start, while the player can still see the console, and the file that was read is kept for them.
void set_aside(const FakeFileHandle& file, const Trouble& trouble) {
    const std::optional<DamagedFile> damaged = osd_set_aside_damaged(file);
    if (!damaged) return;
    std::cerr << "warning: " << damaged->path << ' ' << trouble;
    if (damaged->error == 0) {
        std::cerr << "; it is kept as " << damaged->kept_as << ", and the built-in settings are used\n";
    } else {
        std::cerr << ", and the built-in settings are used; it could not be kept aside: "
                  << std::strerror(damaged->error) << '\n';
    }
}

// Gives the file's records to `apply`, which says what is wrong with them, if anything. Whether the file was
// there and could be used.
bool load_settings_file(std::string_view name, const Signature& signature, Trouble (*apply)(SettingsReader)) {
    const FileHandle file = osd_fopen(name, {}, FileKind::settings);
    if (!file) return false;
    const std::vector<u8> bytes = read_settings_file(*file);
    const Records records = open_records(bytes, signature);
    const Trouble trouble = records.reader ? apply(*records.reader) : records.trouble;
    if (trouble.empty()) return true;
    set_aside(*file, trouble);
    return false;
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
Trouble apply_key_assignments(SettingsReader records) {
    DefaultPortTable table = default_port_table;
    while (!records.rest().empty()) {
        const u32 type = records.read_u32();
        const InputSequence built_in = records.read_seq();
        const InputSequence chosen = records.read_seq();
        if (records.failed()) return trouble_of(records);

        for (size_t row = 0; row < table.size(); ++row) {
            const DefaultPort& original = default_port_backup[row];
            if (original.type == type && original.seq == built_in) table[row].seq = chosen;
        }
    }
    default_port_table = table;
    return {};
}

void default_keys_load() {
    osd_input_customize_defaults(default_port_table);
    default_port_backup = default_port_table;
    load_settings_file(key_file_name, key_file_signature, apply_key_assignments);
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

// A count that is not the game's comes from damage, and the entries after it cannot be read.
Trouble apply_game_settings(SettingsReader records) {
    const u32 entries = records.read_u32();
    if (records.failed()) return trouble_of(records);
    if (entries != input_ports_default.size()) {
        return string_printf("holds %u port entries, where the game has %zu", entries,
                             input_ports_default.size());
    }

    const std::vector<InputPort> built_in = read_game_ports(records);
    const std::vector<InputPort> ports = read_game_ports(records);
    std::array<u32, coin_slots> coins;
    for (u32& count : coins) count = records.read_u32();
    const u32 tickets = records.read_u32();
    if (records.failed()) return trouble_of(records);
    if (built_in != input_ports_default ||
        !std::ranges::equal(ports, input_ports_default, is_possible_change)) {
        return "was written for other ports";
    }

    input_ports = ports;
    coin_records_restore(coins, tickets);
    // Older files end before the levels, and the mixer takes its own for those that are missing.
    mix_load_levels(records.rest());
    return {};
}

}  // namespace

bool input_settings_load() {
    default_keys_load();
    const bool played_before =
        load_settings_file(Machine->game_record->short_name, game_file_signature, apply_game_settings);
    input_ports_rest();
    input_ports_update();
    return played_before;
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
