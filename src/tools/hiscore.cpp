#include "tools/hiscore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/log.h"
#include "cpu/cpuintrf.h"
#include "files/open.h"

namespace qova {
namespace {

constexpr size_t longest_line = 47;
// Far more than any board's RAM, and yet quick to read through a memory map.
constexpr u64 largest_table = 0x1000000;

// A range of memory, and what its first and last bytes hold once the game has set its table up.
struct HiscoreEntry {
    int cpu;
    u32 address;
    u32 length;
    u8 start_byte;
    u8 end_byte;

    u32 last_address() const { return address + length - 1; }
};

struct Saver {
    std::string game_name;
    std::vector<HiscoreEntry> hiscore_list;
    bool hiscore_loaded = false;
} saver;

bool is_range_line(const std::string& line) {
    const size_t colon = line.find(':');
    return colon != line.npos && std::isxdigit(static_cast<u8>(line[colon + 1]));
}

// Takes a hexadecimal number and the character that ends it, one that is neither a letter nor a digit.
// Nothing for a field that holds anything else, since reading on from inside it would shift every later
// field. A line that ends early gives 0 for each missing field.
std::optional<u32> take_number(std::string_view& line) {
    if (line.empty()) return 0;
    u32 number = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number, 16);
    const std::string_view rest = line.substr(end - line.data());
    if (error != std::errc{} || (!rest.empty() && std::isalnum(static_cast<u8>(rest.front())))) {
        return std::nullopt;
    }
    line = rest.substr(std::min<size_t>(1, rest.size()));
    return number;
}

// Nothing unless every field reads whole and the range lies in the address space of one of the machine's
// CPUs.
std::optional<HiscoreEntry> parse_range(std::string_view line) {
    std::array<u32, 5> fields;
    for (u32& field : fields) {
        const std::optional<u32> number = take_number(line);
        if (!number) return std::nullopt;
        field = *number;
    }
    const auto [cpu, address, length, start_byte, end_byte] = fields;
    if (cpu >= static_cast<u32>(cpu_count) || length == 0 || start_byte > 0xff || end_byte > 0xff) {
        return std::nullopt;
    }
    if (u64{address} + length - 1 > cpunum_address_mask(static_cast<int>(cpu))) return std::nullopt;
    return HiscoreEntry{static_cast<int>(cpu), address, length, static_cast<u8>(start_byte),
                        static_cast<u8>(end_byte)};
}

// The ranges after the game's name. Other names may stand between, since clones share a block. Half a table
// is of no use, so one bad range, or a read that fails, discards them all.
std::vector<HiscoreEntry> read_block(FakeFileHandle& database, const std::string& game_name) {
    const auto next_line = [&] { return osd_file_gets(database, longest_line); };
    std::optional<std::string> line = next_line();
    while (line && !line->starts_with(game_name + ':')) line = next_line();
    do {
        line = next_line();
    } while (line && !is_range_line(*line));

    std::vector<HiscoreEntry> ranges;
    u64 total_length = 0;
    for (; line && is_range_line(*line); line = next_line()) {
        const std::optional<HiscoreEntry> range = parse_range(*line);
        if (!range) {
            error_log_printf(
                "hiscore.dat: \"%s\" is no range of this machine, so no high scores of %s are kept\n",
                line->c_str(), game_name.c_str());
            return {};
        }
        total_length += range->length;
        if (total_length > largest_table) return {};
        ranges.push_back(*range);
    }
    // A read that failed may have cut the block, or the line that ended it.
    if (osd_file_read_failed(database)) {
        error_log_printf("hiscore.dat could not be read whole, so no high scores of %s are kept\n",
                         game_name.c_str());
        return {};
    }
    return ranges;
}

bool is_set_up(const HiscoreEntry& range) {
    return cpunum_read_byte(range.cpu, range.address) == range.start_byte &&
           cpunum_read_byte(range.cpu, range.last_address()) == range.end_byte;
}

void hiscore_load() {
    saver.hiscore_loaded = true;
    const FileHandle file = osd_fopen(saver.game_name, {}, FileKind::hiscore);
    if (!file) return;
    for (const HiscoreEntry& range : saver.hiscore_list) {
        std::vector<u8> bytes(range.length);
        if (osd_file_read(*file, bytes) < bytes.size()) return;
        for (u32 i = 0; i < range.length; ++i) cpunum_write_byte(range.cpu, range.address + i, bytes[i]);
    }
}

void write_table() {
    FileHandle file = osd_fopen(saver.game_name, {}, FileKind::hiscore, FileMode::write);
    if (!file) return;
    for (const HiscoreEntry& range : saver.hiscore_list) {
        std::vector<u8> bytes(range.length);
        for (u32 i = 0; i < range.length; ++i) bytes[i] = cpunum_read_byte(range.cpu, range.address + i);
        osd_file_write(*file, bytes);
    }
    // The player is told of a failure, and there is no more to do about it here.
    std::ignore = osd_file_close(std::move(file));
}

}  // namespace

void hiscore_open(std::string_view game_name) {
    saver = {.game_name = std::string(game_name)};
    if (const FileHandle database = osd_fopen({}, "hiscore.dat", FileKind::hiscore_database)) {
        saver.hiscore_list = read_block(*database, saver.game_name);
    }
}

void hiscore_reset() {
    saver.hiscore_loaded = false;
    for (const HiscoreEntry& range : saver.hiscore_list) {
        cpunum_write_byte(range.cpu, range.address, static_cast<u8>(~range.start_byte));
        cpunum_write_byte(range.cpu, range.last_address(), static_cast<u8>(~range.end_byte));
    }
}

void hiscore_update() {
    if (saver.hiscore_loaded || saver.hiscore_list.empty()) return;
    if (std::ranges::all_of(saver.hiscore_list, is_set_up)) hiscore_load();
}

void hiscore_save() {
    if (saver.hiscore_loaded) write_table();
    saver = {};
}

}  // namespace qova
