// The chips of a series follow each other in their region. Sprite chips do so in interleaved pairs.
#include "rom/cartridge_layout.h"

#include <algorithm>

#include "base/text.h"
#include "machine/regions.h"

namespace qova {
namespace {

constexpr u32 megabyte = 0x100000;

// With split sprites, a pair's first megabytes lie this far below its second ones.
constexpr u32 split_distance = 4 * megabyte;

// least_length is what the region starts with, and room is the limit that add_chip checks. The
// region ends up as long as its furthest chip needs, but no shorter than least_length.
struct RegionPlan {
    int type;
    u32 least_length;
    u32 room;  // for the cartridge's chips
    u32 flags = 0;
};

constexpr RegionPlan program_region = {REGION_CPU1, megabyte, 9 * megabyte};
constexpr RegionPlan fix_region = {REGION_GFX1, 0x40000, 0x20000};
constexpr RegionPlan sound_region = {REGION_CPU2, 0x40000, 0x80000};
constexpr RegionPlan samples_a_region = {REGION_SOUND1, 0x80000, 16 * megabyte, rom_region_sound_only};
constexpr RegionPlan samples_b_region = {REGION_SOUND2, 0x80000, 16 * megabyte, rom_region_sound_only};
constexpr RegionPlan sprite_region = {REGION_GFX2, megabyte, 64 * megabyte};

// A stretch of a file, and where it goes.
struct Piece {
    u64 offset;
    u64 length;
};

// Collects entries and findings in definition_, region by region. A file belongs to the last
// header before it, so the order of calls matters. Nothing resets definition_: one builder serves
// one call of build.
class LayoutBuilder {
public:
    LayoutBuilder(const CartridgeChips& chips, RomModule board_files)
        : chips_(chips), board_files_(board_files) {}

    // The essential chips are checked first, because find_or_warn looks through those errors to
    // avoid a second report. A cartridge without chips gives the board's entries and five errors:
    // p1, m1, v1, c1 and c2.
    RomDefinition build(CartridgeLayout layout) {
        require_essential_chips();
        if (chips_.empty()) {
            definition_.entries.assign(board_files_.begin(), board_files_.end());
            return definition_;
        }
        add_program();
        add_fix();
        add_board_region(REGION_USER1);
        add_sound_program();
        add_board_region(REGION_GFX3);
        add_samples(ChipSeries::samples_a, samples_a_region);
        if (last_number(ChipSeries::samples_b) > 0) add_samples(ChipSeries::samples_b, samples_b_region);
        add_sprites(layout);
        return definition_;
    }

private:
    const CartridgeChip* find(ChipSeries series, int number) const {
        const auto chip = chips_.find({series, number});
        return chip == chips_.end() ? nullptr : &chip->second;
    }

    // The map is sorted by series, then by number, so the last match is the highest. A series
    // without chips gives 0, and the loops over it do not run.
    int last_number(ChipSeries series) const {
        int last = 0;
        for (const auto& [position, chip] : chips_) {
            if (position.series == series) last = position.number;
        }
        return last;
    }

    static std::string report_line(ChipPosition position, const char* finding) {
        return string_printf("%-12s %s\n", (chip_position_name(position) + " ROM").c_str(), finding);
    }

    void require(ChipSeries series, int number) {
        if (!find(series, number)) definition_.errors.push_back(report_line({series, number}, "NOT FOUND"));
    }

    // The first sprite pair is demanded even when there are no sprites at all. A later pair is
    // demanded whole once either half exists: with c1, c2 and c5, the missing c6 is an error,
    // while c3 and c4 only get a warning from add_sprites.
    void require_essential_chips() {
        require(ChipSeries::program, 1);
        require(ChipSeries::sound, 1);
        require(ChipSeries::samples_a, 1);
        for (int odd = 1; odd == 1 || odd <= last_number(ChipSeries::sprites); odd += 2) {
            if (odd > 1 && !find(ChipSeries::sprites, odd) && !find(ChipSeries::sprites, odd + 1)) continue;
            require(ChipSeries::sprites, odd);
            require(ChipSeries::sprites, odd + 1);
        }
    }

    // The room that a position takes. An empty socket takes as much as the first chip of its series.
    u64 room_of(ChipSeries series, int number) const {
        const CartridgeChip* chip = find(series, number);
        // lower_bound finds the lowest-numbered chip present, so the series must have at least
        // one; callers ask only from loops that end at last_number. With v1 missing and v2 of
        // 0x200000 bytes, v1 takes 0x200000.
        return chip ? chip->length : chips_.lower_bound({series, 1})->second.length;
    }

    // The chip in a series that goes on after it; where there is none, and no error says so, a warning does.
    const CartridgeChip* find_or_warn(ChipSeries series, int number) {
        const CartridgeChip* chip = find(series, number);
        // An error is recognised by its full text, so the finding here must stay word for word the
        // one that require writes.
        const bool is_error =
            std::ranges::count(definition_.errors, report_line({series, number}, "NOT FOUND"));
        if (!chip && !is_error) {
            definition_.warnings.push_back(
                report_line({series, number}, "NOT FOUND (TAKEN FOR AN EMPTY SOCKET)"));
        }
        return chip;
    }

    void begin_region(const RegionPlan& plan) {
        header_ = definition_.entries.size();
        room_ = plan.room;
        definition_.entries.push_back(rom_region(plan.type, plan.least_length, plan.flags));
    }

    // Copies the board's entries for a region: its header, its files, or both.
    void copy_board_entries(int region_type, bool with_header) {
        bool inside = false;
        for (const RomEntry& entry : board_files_) {
            if (entry.kind == ROM_REGION) inside = entry.region_type == region_type;
            if (inside && (with_header || entry.kind != ROM_REGION)) definition_.entries.push_back(entry);
        }
    }

    // Leaves header_ and room_ on the region begun before, so begin_region must come between this
    // and the next add_chip.
    void add_board_region(int type) { copy_board_entries(type, true); }
    void add_board_files(int type) { copy_board_entries(type, false); }

    void report_misfit(const CartridgeChip& chip) {
        definition_.errors.push_back(string_printf("%-12s WRONG LENGTH (%08zx does not fit its region)\n",
                                                   chip.file_name.c_str(), chip.length));
    }

    // Adds a file to the current region, which grows to hold it.
    void add_chip(const CartridgeChip& chip, const std::vector<Piece>& pieces, RomSpread spread = {}) {
        const u64 stride = 1 + spread.skip;
        u64 end = 0;
        for (const Piece& piece : pieces) {
            // Rounding the offset down to a stride gives both chips of a pair the same end. With a
            // skip of 1, a chip of 0x100000 bytes ends at 0x200000 whether it starts at offset 0
            // or 1.
            end = std::max(end, (piece.offset / stride + piece.length) * stride);
        }
        // A misfit becomes an error and adds no entry, so no stretch beyond the room reaches the
        // definition. Passing the check also means that end fits in 32 bits, as each room does.
        if (chip.length == 0 || chip.length % spread.group_size != 0 || end > room_) {
            return report_misfit(chip);
        }

        std::vector<RomEntry>& entries = definition_.entries;
        entries[header_].length = std::max(entries[header_].length, static_cast<u32>(end));
        for (const Piece& piece : pieces) {
            const auto offset = static_cast<u32>(piece.offset);
            const auto length = static_cast<u32>(piece.length);
            // Only the first piece names the file. Those after it read on from where the last one
            // stopped, so the order of the pieces is the order of the file's contents.
            if (&piece == &pieces.front()) {
                entries.push_back(rom_load(chip.file_name, offset, length, 0, spread, RomNeed::always));
                entries.back().top_level_only = true;
            } else {
                entries.push_back(rom_continue(offset, length));
            }
        }
    }

    void add_program() {
        begin_region(program_region);
        u64 offset = 0;
        for (int number = 1; number <= last_number(ChipSeries::program); ++number) {
            const u64 room = room_of(ChipSeries::program, number);
            if (const CartridgeChip* chip = find_or_warn(ChipSeries::program, number)) {
                // The first half of the file goes to the upper half of the room. For p1 of
                // 0x200000 bytes, the file's first megabyte lands at 0x100000 and its second at 0.
                const std::vector<Piece> exchanged = {{offset + room / 2, room / 2}, {offset, room / 2}};
                add_chip(*chip, chip->halves_exchanged ? exchanged : std::vector<Piece>{{offset, room}},
                         rom_word_swapped);
            }
            // The first megabyte is always mapped; the other chips are reached through the bank window.
            offset = std::max<u64>(offset + room, megabyte);
        }
    }

    void add_fix() {
        begin_region(fix_region);
        if (const CartridgeChip* chip = find(ChipSeries::fix, 1)) {
            add_chip(*chip, {{0, chip->length}});
        } else {
            definition_.entries.push_back(rom_fill(0, fix_region.room, 0));
        }
        add_board_files(fix_region.type);
    }

    // The cartridge's program is loaded over the board's.
    void add_sound_program() {
        begin_region(sound_region);
        add_board_files(sound_region.type);
        if (const CartridgeChip* chip = find(ChipSeries::sound, 1)) add_chip(*chip, {{0, chip->length}});
    }

    void add_samples(ChipSeries series, const RegionPlan& plan) {
        begin_region(plan);
        u64 offset = 0;
        for (int number = 1; number <= last_number(series); ++number) {
            const CartridgeChip* chip = find_or_warn(series, number);
            if (chip) add_chip(*chip, {{offset, chip->length}});
            // An empty socket moves the offset too, so the chips after it keep their addresses:
            // with v1 and v3 of 0x400000 bytes and no v2, v3 still starts at 0x800000.
            offset += room_of(series, number);
        }
    }

    void add_sprites(CartridgeLayout layout) {
        begin_region(sprite_region);
        u64 offset = 0;
        for (int odd = 1; odd <= last_number(ChipSeries::sprites); odd += 2) {
            for (const int lane : {0, 1}) {
                const CartridgeChip* chip = find_or_warn(ChipSeries::sprites, odd + lane);
                if (!chip) continue;
                if (layout == CartridgeLayout::split_sprites) {
                    add_split_sprite_chip(*chip, odd / 2, lane);
                } else {
                    add_chip(*chip, {{offset + lane, chip->length}}, rom_interleaved);
                }
            }
            // A pair takes twice its longer chip, so unequal chips cannot run into the next pair:
            // 1 MB and 2 MB put it 4 MB on. The split layout works out its own offsets instead.
            offset += 2 * std::max(room_of(ChipSeries::sprites, odd), room_of(ChipSeries::sprites, odd + 1));
        }
    }

    // Two pairs share 8 MB: the first megabytes of both, and then the second ones.
    void add_split_sprite_chip(const CartridgeChip& chip, int pair, int lane) {
        if (chip.length > 2 * megabyte) return report_misfit(chip);
        // Interleaving spreads one megabyte of a chip over two of the region. For c7, which is
        // pair 3 on lane 0, the offset is 8 MB + 2 MB = 10 MB, and its second megabyte goes to 14
        // MB.
        const u64 offset = pair / 2 * 2 * split_distance + pair % 2 * 2 * megabyte + lane;
        std::vector<Piece> pieces = {{offset, std::min<u64>(chip.length, megabyte)}};
        if (chip.length > megabyte) pieces.push_back({offset + split_distance, chip.length - megabyte});
        add_chip(chip, pieces, rom_interleaved);
    }

    const CartridgeChips& chips_;
    RomModule board_files_;
    RomDefinition definition_;
    size_t header_ = 0;  // the current region's entry
    u64 room_ = 0;
};

}  // namespace

RomDefinition lay_out_cartridge(const CartridgeChips& chips, RomModule board_files, CartridgeLayout layout) {
    return LayoutBuilder(chips, board_files).build(layout);
}

}  // namespace qova
