#include "cheat/database.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "base/text.h"
#include "cpu/cpuintrf.h"
#include "files/directories.h"
#include "files/open.h"
#include "files/read_failures.h"
#include "machine/machine.h"
#include "ui/text.h"

namespace qova {
namespace {

constexpr size_t max_line_length = 2047;
constexpr int continuation_offset = 500;
constexpr int last_continuation = 699;

enum Field { game_field, cpu_field, address_field, data_field, code_field, name_field, description_field };

struct CheatLine {
    int cpu;
    u32 address;
    u8 data;
    int code;
    std::optional<std::string> name;
    std::string description;

    bool is_continuation() const {
        const auto continues = [this](int plain) { return code == plain + continuation_offset; };
        return (code >= continuation_offset && code <= last_continuation) || continues(watch_code) ||
               continues(label_code);
    }

    // Two of the image codes may name a CPU that the machine lacks.
    bool has_valid_cpu() const { return cpu >= 0 && (cpu < cpu_count || code == 100 || code == 101); }
};

// Cheat files are written by hand, so numbers are read as forgivingly as the C library reads them.
int parse_decimal(std::string_view field) {
    const long value = std::strtol(std::string(field).c_str(), nullptr, 10);
    return std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

u32 parse_hex(std::string_view field) {
    return static_cast<u32>(std::strtoul(std::string(field).c_str(), nullptr, 16));
}

std::optional<CheatLine> parse_line(std::string line) {
    // Empty fields vanish, but the line's end counts as one: a line may stop at the colon before its name.
    line += '\n';
    std::vector<std::string_view> fields = split(line, ":");
    fields.back().remove_suffix(1);
    if (fields.size() <= code_field) return std::nullopt;

    CheatLine parsed = {parse_decimal(fields[cpu_field]),
                        parse_hex(fields[address_field]),
                        static_cast<u8>(parse_hex(fields[data_field])),
                        parse_decimal(fields[code_field]),
                        {},
                        {}};
    if (fields.size() > name_field) parsed.name = fields[name_field];
    if (fields.size() > description_field) parsed.description = fields[description_field];
    return parsed;
}

void add_subcheat(CheatEntry& cheat, const CheatLine& line, int code) {
    if (!line.has_valid_cpu() || cheat.subcheats.size() >= max_subcheats) return;
    cheat.subcheats.push_back({masked_address(line.cpu, line.address), line.data});
    cheat_apply_code_flags(cheat, cheat.subcheats.back(), code, true);
}

// Null when the line is dropped.
CheatEntry* start_cheat(const CheatLine& line) {
    CheatEntry* cheat = line.name && line.has_valid_cpu() ? cheat_entry_insert() : nullptr;
    if (!cheat) return nullptr;
    cheat->name = *line.name;
    cheat->description = line.description;
    cheat->subcheats.clear();
    add_subcheat(*cheat, line, line.code);
    return cheat;
}

std::string name_fields(const CheatEntry& cheat) {
    if (cheat.description.empty()) return cheat.name;
    return (cheat.name.empty() ? ui_get_string(UiText::none) : cheat.name) + ":" + cheat.description;
}

}  // namespace

void cheat_file_load(std::string_view path) {
    const FileHandle file = osd_fopen("", path, FileKind::cheat);
    if (!file) return;

    const size_t cheats_before = cheat_table.size();
    const std::string prefix = std::string(Machine->game_record->short_name) + ":";
    CheatEntry* head = nullptr;
    while (const std::optional<std::string> text = osd_file_gets(*file, max_line_length)) {
        if (!text->starts_with(prefix)) continue;
        const std::optional<CheatLine> line = parse_line(*text);
        if (!line || !line->is_continuation()) {
            head = line ? start_cheat(*line) : nullptr;
        } else if (head) {
            add_subcheat(*head, *line, line->code - continuation_offset);
        }
    }
    // A read that failed, now or earlier in the run, may have cut a cheat short of its subcheats: the file
    // then offers none, as if it were missing.
    if (read_failure_of(std::string(path))) cheat_table.resize(cheats_before);
}

void cheat_files_load_all() {
    cheat_table.clear();
    for (const std::string_view path : split(path_options.cheat_file, ";")) cheat_file_load(path);
}

void cheat_append_to_file(const CheatEntry& cheat) {
    const std::vector<std::string_view> paths = split(path_options.cheat_file, ";");
    if (paths.empty()) return;
    FileHandle file = osd_fopen("", paths.front(), FileKind::cheat, FileMode::write);
    if (!file) return;

    long long code_offset = 0;  // a file may have given any int as a code
    for (const SubcheatEntry& subcheat : cheat.subcheats) {
        osd_file_write(*file, string_printf("%s:%d:%s:%02X:%03lld:%s\n", Machine->game_record->short_name,
                                            subcheat.place.cpu, address_text(subcheat.place).c_str(),
                                            subcheat.stated_byte(), subcheat.code.number + code_offset,
                                            name_fields(cheat).c_str()));
        code_offset = continuation_offset;
    }
    // The file layer tells the player when this fails.
    std::ignore = osd_file_close(std::move(file));
}

}  // namespace qova
