/*
 * Writes a catalogue of games as text blocks, each opened by "game (" or "resource (" and closed
 * by a parenthesis, with a keyword and its values on each line between. print_listinfo sends every
 * game through print_game_info, whose helpers write their lines in a fixed order from the game's
 * record and its machine's. BIOS sets met as parents follow in shorter resource blocks.
 * Descriptions, histories and switch names pass through print_quoted_text, so that quotes and line
 * ends in them do not end a value early.
 */
#include "tools/listinfo.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "base/bits.h"
#include "base/text.h"
#include "cpu/cpuintrf.h"
#include "machine/regions.h"
#include "rom/rom_definition.h"
#include "sound/sndintrf.h"
#include "tools/history.h"

namespace qova {
namespace {

constexpr size_t history_size = 16384;

void print_text_line(std::ostream& out, const char* keyword, std::string_view text) {
    out << '\t' << keyword << ' ';
    print_quoted_text(out, text);
    out << '\n';
}

void print_identity(std::ostream& out, const GameRecord& game) {
    const std::string_view year = game.year;
    out << "\tname " << game.short_name << '\n';
    if (*game.description) print_text_line(out, "description", game.description);
    // Only a year made wholly of digits is printed: "1986" passes and "198?" is left out. The test
    // for an empty string is needed because that has no wrong character either.
    if (!year.empty() && year.find_first_not_of("0123456789") == year.npos) out << "\tyear " << year << '\n';
    if (*game.manufacturer) print_text_line(out, "manufacturer", game.manufacturer);
}

// Numbers a region within its family from 1, so REGION_GFX1 + 2 gives "gfx3". A type that is
// neither the PROMs nor among a family's eight places comes out in hexadecimal.
std::string region_name(int type) {
    struct Family {
        const char* name;
        int first;
    };
    constexpr Family families[] = {
        {"cpu", REGION_CPU1}, {"gfx", REGION_GFX1}, {"sound", REGION_SOUND1}, {"user", REGION_USER1}};
    constexpr int family_size = 8;

    if (type == REGION_PROMS) return "proms";
    for (const auto& [name, first] : families) {
        if (type >= first && type < first + family_size) return string_printf("%s%d", name, type - first + 1);
    }
    return string_printf("0x%x", type);
}

// Compares the whole word and not single bits, so a region with both flags set shows the number
// instead of two names.
std::string region_flags_item(u32 flags) {
    if (flags == 0) return "";
    if (flags == rom_region_dispose) return " flags dispose";
    if (flags == rom_region_sound_only) return " flags soundonly";
    return string_printf(" flags 0x%x", flags);
}

// The parent's file with the same checksum, by preference one that has the same name too.
const RomEntry* find_merged_file(const RomEntry& rom, std::span<const RomFile> parents_files) {
    const RomEntry* merged = nullptr;
    for (const RomFile& file : parents_files) {
        if (rom.crc == 0 || file.entry.crc != rom.crc) continue;
        // The first file with the checksum stays until one that also has the name replaces it. The
        // pointer leads into the caller's list, which must outlive it.
        if (!merged || file.entry.name == rom.name) merged = &file.entry;
    }
    return merged;
}

// A name from a player's disk may hold anything, and must still read as one value.
void print_file_name(std::ostream& out, const std::string& name) {
    // The u8 parameter matters: std::isgraph is undefined for most negative values, which a plain
    // char above 0x7f can have. A blank is not graphic, so "a b.bin" gets quotes while "a.bin" is
    // written bare.
    const auto is_plain = [](u8 c) { return std::isgraph(c) && c != '"' && c != '(' && c != ')'; };
    if (std::ranges::all_of(name, is_plain)) {
        out << name;
    } else {
        print_quoted_text(out, name);
    }
}

void print_rom_lines(std::ostream& out, const GameRecord& game) {
    if (game.rom_list.empty()) return;
    std::vector<RomFile> parents_files;
    if (const GameRecord* parent = game.parent_set()) {
        out << "\tromof " << parent->short_name << '\n';
        parents_files = game_rom_files(*parent);
    }
    for (const auto& [region, rom, length] : game_rom_files(game)) {
        out << "\trom (";
        if (!rom.name.empty()) print_file_name(out << " name ", rom.name);
        if (const RomEntry* merged = find_merged_file(rom, parents_files)) out << " merge " << merged->name;
        out << string_printf(" size %u crc %08x region %s%s offs %x )\n", length, rom.crc,
                             region_name(region.region_type).c_str(),
                             region_flags_item(region.region_flags).c_str(), rom.offset);
    }
}

// Makes a chip's name one bare word without quotes: "AB (2)" becomes "AB__2_". An empty name
// becomes "null", so that the item still has a value.
std::string chip_name_word(std::string_view name) {
    std::string word(name);
    std::ranges::replace_if(
        word, [](u8 c) { return std::isspace(c) || c == '"' || c == '(' || c == ')'; }, '_');
    return word.empty() ? "null" : word;
}

void print_chip_lines(std::ostream& out, const GameRecord& game) {
    for (const DeclaredCpu& cpu : game.machine->cpus()) {
        out << "\tchip ( type cpu" << (cpu.cpu_type & CPUFLAG_AUDIO ? " flags audio" : "") << " name "
            << chip_name_word(cputype_name(cpu.cpu_type)) << " clock " << cpu.cpu_clock << " )\n";
    }
    for (const DeclaredSoundChip& chip : game.machine->sound_chips()) {
        // A declaration gets at least one line, even where its count is 0.
        for (int i = 0; i < std::max(sound_chip_count(chip), 1); ++i) {
            out << "\tchip ( type audio name " << chip_name_word(sound_chip_name(chip));
            if (const int clock = sound_chip_clock(chip)) out << " clock " << clock;
            out << " )\n";
        }
    }
}

void print_video_line(std::ostream& out, const GameRecord& game) {
    const MachineRecord& board = *game.machine;
    const bool vector = board.video_attributes & VIDEO_VECTOR_SCREEN;
    const bool vertical = game.flags & ORIENT_SWAP_XY;
    std::pair size{board.visible_area.width(), board.visible_area.height()};
    std::pair aspect{bits(board.video_attributes, 24, 8), bits(board.video_attributes, 16, 8)};
    // The default has to be set before the swap, which must turn it too: a vertical game with a
    // visible area of 320 by 240 and no aspect of its own prints x 240 y 320 and an aspect of 3 to
    // 4. Vector screens leave out x and y but keep the aspect.
    if (aspect.first == 0 && aspect.second == 0) aspect = {4, 3};
    if (vertical) {
        std::swap(size.first, size.second);
        std::swap(aspect.first, aspect.second);
    }

    out << "\tvideo ( screen " << (vector ? "vector" : "raster") << " orientation "
        << (vertical ? "vertical" : "horizontal");
    if (!vector) out << " x " << size.first << " y " << size.second;
    out << string_printf(" aspectx %u aspecty %u freq %f )\n", aspect.first, aspect.second,
                         board.frames_per_second);
}

void print_sound_line(std::ostream& out, const GameRecord& game) {
    const MachineRecord& board = *game.machine;
    const auto is_audio_cpu = [](const DeclaredCpu& cpu) { return cpu.cpu_type & CPUFLAG_AUDIO; };
    // A CPU flagged as audio counts as a source of sound, so 0 channels takes both no sound chips
    // and no such CPU. The stereo attribute is then ignored.
    const bool silent = board.sound_chips().empty() && std::ranges::none_of(board.cpus(), is_audio_cpu);
    const int channels = board.sound_attributes & SOUND_SUPPORTS_STEREO ? 2 : 1;
    out << "\tsound ( channels " << (silent ? 0 : channels) << " )\n";
}

// Null for what is no steering control.
const char* control_name(u32 type_word) {
    const u32 type = port_base_type(type_word);
    const bool four_way = type_word & IPF_4WAY;
    // This range test and the next rely on the directions of a stick being numbered consecutively.
    if (type >= IPT_JOYSTICK_UP && type <= IPT_JOYSTICK_RIGHT) return four_way ? "joy4way" : "joy8way";
    if (type >= IPT_JOYSTICKRIGHT_UP && type <= IPT_JOYSTICKLEFT_RIGHT) {
        return four_way ? "doublejoy4way" : "doublejoy8way";
    }
    if (type == IPT_PADDLE) return "paddle";
    if (type == IPT_DIAL) return "dial";
    if (type == IPT_TRACKBALL_X || type == IPT_TRACKBALL_Y) return "trackball";
    if (type == IPT_AD_STICK_X || type == IPT_AD_STICK_Y) return "stick";
    return nullptr;
}

// The highest of the numbered types from `first` to `last` that the game uses, counted from 1.
u32 highest_used(const GameRecord& game, u32 first, u32 last) {
    u32 highest = 0;
    for (const PortDefinition& port : game.port_definitions) {
        const u32 type = port_base_type(port.type);
        // Gives the highest number and not how many are in use: a game with only IPT_BUTTON1 and
        // IPT_BUTTON3 gets 3. A range of a single type gives 1 or 0, which print_input_line uses
        // as a yes or no.
        if (type >= first && type <= last) highest = std::max(highest, type - first + 1);
    }
    return highest;
}

void print_input_line(std::ostream& out, const GameRecord& game) {
    int players = 0;
    const char* control = nullptr;
    for (const PortDefinition& port : game.port_definitions) {
        // An extension record keeps an analog control's speed where others keep the player.
        if (port_base_type(port.type) == IPT_EXTENSION) continue;
        players = std::max(players, port_player(port.type) + 1);
        // The last steering control in the list wins: a joystick followed by a dial is reported as
        // a dial. Other types give null and change nothing.
        if (const char* name = control_name(port.type)) control = name;
    }
    out << "\tinput ( players " << players;
    if (control) out << " control " << control;
    if (const u32 buttons = highest_used(game, IPT_BUTTON1, IPT_BUTTON8)) out << " buttons " << buttons;
    if (const u32 coins = highest_used(game, IPT_COIN1, IPT_COIN4)) out << " coins " << coins;
    if (highest_used(game, IPT_SERVICE, IPT_SERVICE)) out << " service yes";
    if (highest_used(game, IPT_TILT, IPT_TILT)) out << " tilt yes";
    out << " )\n";
}

// `ports` starts with the switch.
void print_dipswitch_line(std::ostream& out, std::span<const PortDefinition> ports) {
    const PortDefinition& dip_switch = ports.front();
    const PortDefinition* factory_setting = nullptr;
    print_quoted_text(out << "\tdipswitch ( name ", dip_switch.name);
    for (const PortDefinition& setting : ports.subspan(1)) {
        if (port_base_type(setting.type) != IPT_DIPSWITCH_SETTING) break;
        print_quoted_text(out << " entry ", setting.name);
        // The switch's own default value picks out the factory setting. If two settings share that
        // value the later one is named, and if none has it the default item is left out.
        if (setting.default_value == dip_switch.default_value) factory_setting = &setting;
    }
    if (factory_setting) print_quoted_text(out << " default ", factory_setting->name);
    out << " )\n";
}

void print_dipswitch_lines(std::ostream& out, const GameRecord& game) {
    // Hands over the whole rest of the list, since print_dipswitch_line finds the end of the
    // settings itself.
    for (std::span ports = game.port_definitions; !ports.empty(); ports = ports.subspan(1)) {
        if (port_base_type(ports.front().type) == IPT_DIPSWITCH_NAME) print_dipswitch_line(out, ports);
    }
}

void print_driver_line(std::ostream& out, const GameRecord& game) {
    // The preliminary flag wins over the imperfect one. The status passes 0 for `imperfect`, which
    // no flag can match, so it is either preliminary or good.
    const auto grade = [&](u32 preliminary, u32 imperfect) {
        if (game.flags & preliminary) return "preliminary";
        return game.flags & imperfect ? "imperfect" : "good";
    };
    out << "\tdriver ( status " << grade(GAME_NOT_WORKING, 0) << " color "
        << grade(GAME_WRONG_COLORS, GAME_IMPERFECT_COLORS) << " sound "
        << grade(GAME_NO_SOUND, GAME_IMPERFECT_SOUND) << " palettesize " << game.machine->color_count
        << " blit " << (game.machine->video_attributes & VIDEO_DIRTY_TRACKING ? "dirty" : "plain") << " )\n";
}

}  // namespace

void print_listinfo(std::ostream& out, std::span<const GameRecord* const> games) {
    std::vector<const GameRecord*> bios_sets;
    for (const GameRecord* game : games) {
        print_game_info(out, *game);
        const GameRecord* parent = game->parent_set();
        // Games can share a BIOS set, so it is noted once, in order of first use, and printed
        // after the last game. Only the direct parent is looked at.
        if (parent && parent->flags & NOT_A_DRIVER && std::ranges::count(bios_sets, parent) == 0) {
            bios_sets.push_back(parent);
        }
    }
    for (const GameRecord* bios : bios_sets) print_resource_info(out, *bios);
}

void print_game_info(std::ostream& out, const GameRecord& game) {
    out << "game (\n";
    print_identity(out, game);
    if (const auto history = load_driver_history(game, history_size)) {
        // Quoting turns the line ends of the text into \n, so a history of many paragraphs still
        // takes one line.
        print_text_line(out, "history", *history);
    }
    if (const GameRecord* original = game.original_game()) {
        out << "\tcloneof " << original->short_name << '\n';
    }
    print_rom_lines(out, game);
    print_chip_lines(out, game);
    print_video_line(out, game);
    print_sound_line(out, game);
    print_input_line(out, game);
    print_dipswitch_lines(out, game);
    print_driver_line(out, game);
    out << ")\n\n";
}

void print_resource_info(std::ostream& out, const GameRecord& bios) {
    out << "resource (\n";
    print_identity(out, bios);
    print_rom_lines(out, bios);
    out << ")\n\n";
}

void print_quoted_text(std::ostream& out, std::string_view text) {
    // The two strings run in parallel: a character's place in the first finds its letter in the
    // second, so a tab, at index 2, becomes \t. Any change must keep them in step.
    constexpr std::string_view escaped = "\a\b\t\n\v\f\r\"\\";
    constexpr std::string_view escape_letters = "abtnvfr\"\\";
    out << '"';
    for (const char c : text) {
        // Where char is signed, 0xe9 would be negative and print as \xffffffe9; the unsigned copy
        // gives \xe9.
        const u8 byte = static_cast<u8>(c);
        if (const size_t escape = escaped.find(c); escape != escaped.npos) {
            out << '\\' << escape_letters[escape];
        } else if (byte < ' ' || byte > '~') {
            out << string_printf("\\x%02x", byte);
        } else {
            out << c;
        }
    }
    out << '"';
}

}  // namespace qova
