// The sets that the program runs. Nothing else is defined here, so another program can bring a list of its
// own.
#include <algorithm>
#include <array>
#include <string_view>

#include "drivers/neogeo/neogeo.h"
#include "drivers/neogeo/rom_lists.h"

namespace qova {
namespace {

// Builds the table of sets at start-up from compact rows. Each row gives names, year, maker,
// machine and flags; record_of turns it into a full GameRecord and applies the exceptions for
// three sets. The GameTable constructor stores the records, links clones to their parents by name
// and collects pointers to the sets that can be chosen, which game_list then shows to the rest of
// the program. The order of the rows matters: it is the order of the list, and the rows left out
// have to stand at the end.
struct GameRow {
    // The key of the row: other rows name it as their parent, and record_of picks its exceptions
    // by it. It has to be unique, because the search stops at the first match and a second row
    // would never be found.
    const char* name;
    // The name of another row in the table, or empty for a set that stands alone. As a string_view
    // it is compared by its characters, where two plain pointers would be compared by address.
    std::string_view parent;
    // A reference, so rows share the machine records and do not copy them; the machine has to
    // outlive the table.
    const MachineRecord& machine;
    // Text and not a number, which leaves room for an uncertain year such as 199?.
    const char* year;
    const char* manufacturer;
    const char* description;
    u32 flags = 0;
};

// These are other names for the same objects, not copies, so a change to a machine reaches each
// row that uses it.
constexpr const MachineRecord& plain = neogeo_machine;
constexpr const MachineRecord& raster = neogeo_raster_machine;
constexpr const MachineRecord& polled = neogeo_raster_polled_machine;
// This goes into the record's flags and does not take a set off the list. garou has it and is
// listed; nitd lacks it and is not, because its row is among the last five.
constexpr u32 not_working = GAME_NOT_WORKING;

// The last few rows have records, but cannot be chosen.
constexpr size_t unlisted_count = 5;

// clang-format off
constexpr GameRow game_rows[] = {
    {"nam1975",  "",         plain,  "1990", "SNK",          "NAM-1975"},
    {"bstars",   "",         plain,  "1990", "SNK",          "Baseball Stars Professional"},
    {"tpgolf",   "",         raster, "1990", "SNK",          "Top Player's Golf"},
    {"mahretsu", "",         plain,  "1990", "SNK",          "Mahjong Kyoretsuden"},
    {"maglord",  "",         plain,  "1990", "Alpha Denshi", "Magician Lord"},
    {"maglordh", "maglord",  plain,  "1990", "Alpha Denshi", "Magician Lord (second version)"},
    {"ridhero",  "",         raster, "1990", "SNK",          "Riding Hero"},
    {"ridheroh", "ridhero",  raster, "1990", "SNK",          "Riding Hero (second version)"},
    {"alpham2",  "",         plain,  "1991", "SNK",          "Alpha Mission II"},
    {"ncombat",  "",         plain,  "1990", "Alpha Denshi", "Ninja Combat"},
    {"cyberlip", "",         plain,  "1990", "SNK",          "Cyber-Lip"},
    {"superspy", "",         plain,  "1990", "SNK",          "The Super Spy"},
    {"mutnat",   "",         plain,  "1992", "SNK",          "Mutation Nation"},
    {"kotm",     "",         plain,  "1991", "SNK",          "King of the Monsters"},
    {"sengoku",  "",         raster, "1991", "SNK",          "Sengoku"},
    {"sengokh",  "sengoku",  raster, "1991", "SNK",          "Sengoku (second version)"},
    {"burningf", "",         plain,  "1991", "SNK",          "Burning Fight"},
    {"burningh", "burningf", plain,  "1991", "SNK",          "Burning Fight (second version)"},
    {"lbowling", "",         plain,  "1990", "SNK",          "League Bowling"},
    {"gpilots",  "",         plain,  "1991", "SNK",          "Ghost Pilots"},
    {"joyjoy",   "",         plain,  "1990", "SNK",          "Puzzled"},
    {"bjourney", "",         plain,  "1990", "Alpha Denshi", "Blue's Journey"},
    {"quizdais", "",         plain,  "1991", "SNK",          "Quiz Daisousa Sen"},
    {"lresort",  "",         plain,  "1992", "SNK",          "Last Resort"},
    {"eightman", "",         raster, "1991", "SNK",          "Eight Man"},
    {"minasan",  "",         plain,  "1990", "Monolith",     "Minasan no Okagesama Desu!"},
    {"legendos", "",         plain,  "1991", "SNK",          "Legend of Success Joe"},
    {"2020bb",   "",         plain,  "1991", "SNK",          "2020 Super Baseball"},
    {"2020bbh",  "2020bb",   plain,  "1991", "SNK",          "2020 Super Baseball (second version)"},
    {"socbrawl", "",         plain,  "1991", "SNK",          "Soccer Brawl"},
    {"roboarmy", "",         plain,  "1991", "SNK",          "Robo Army"},
    {"fatfury1", "",         plain,  "1991", "SNK",          "Fatal Fury"},
    {"fbfrenzy", "",         plain,  "1992", "SNK",          "Football Frenzy"},
    {"bakatono", "",         plain,  "1991", "Monolith",     "Bakatonosama Mahjong Manyuki"},
    {"crsword",  "",         plain,  "1991", "Alpha Denshi", "Crossed Swords"},
    {"trally",   "",         raster, "1991", "Alpha Denshi", "Thrash Rally"},
    {"kotm2",    "",         plain,  "1992", "SNK",          "King of the Monsters 2"},
    {"sengoku2", "",         raster, "1993", "SNK",          "Sengoku 2"},
    {"bstars2",  "",         plain,  "1992", "SNK",          "Baseball Stars 2"},
    {"quizdai2", "",         plain,  "1992", "SNK",          "Quiz Meitantei Neo & Geo"},
    {"3countb",  "",         plain,  "1993", "SNK",          "3 Count Bout"},
    {"aof",      "",         raster, "1992", "SNK",          "Art of Fighting"},
    {"samsho",   "",         plain,  "1993", "SNK",          "Samurai Shodown"},
    {"tophuntr", "",         raster, "1994", "SNK",          "Top Hunter"},
    {"fatfury2", "",         plain,  "1992", "SNK",          "Fatal Fury 2"},
    {"janshin",  "",         plain,  "1994", "Aicom",        "Janshin Densetsu"},
    {"androdun", "",         plain,  "1992", "Visco",        "Andro Dunos"},
    {"ncommand", "",         plain,  "1992", "Alpha Denshi", "Ninja Commando"},
    {"viewpoin", "",         raster, "1992", "Sammy",        "Viewpoint"},
    {"ssideki",  "",         plain,  "1992", "SNK",          "Super Sidekicks"},
    {"wh1",      "",         raster, "1992", "Alpha Denshi", "World Heroes"},
    {"kof94",    "",         plain,  "1994", "SNK",          "The King of Fighters '94"},
    {"aof2",     "",         plain,  "1994", "SNK",          "Art of Fighting 2"},
    {"wh2",      "",         raster, "1993", "ADK",          "World Heroes 2"},
    {"fatfursp", "",         plain,  "1993", "SNK",          "Fatal Fury Special"},
    {"savagere", "",         plain,  "1995", "SNK",          "Savage Reign"},
    {"fightfev", "",         plain,  "1994", "Viccom",       "Fight Fever"},
    {"ssideki2", "",         raster, "1994", "SNK",          "Super Sidekicks 2"},
    {"spinmast", "",         raster, "1993", "Data East",    "Spinmaster"},
    {"samsho2",  "",         plain,  "1994", "SNK",          "Samurai Shodown II"},
    {"wh2j",     "",         raster, "1994", "ADK",          "World Heroes 2 Jet"},
    {"wjammers", "",         plain,  "1994", "Data East",    "Windjammers"},
    {"karnovr",  "",         raster, "1994", "Data East",    "Karnov's Revenge"},
    {"gururin",  "",         plain,  "1994", "Face",         "Gururin"},
    {"pspikes2", "",         raster, "1994", "Video System", "Power Spikes II"},
    {"fatfury3", "",         raster, "1995", "SNK",          "Fatal Fury 3"},
    {"panicbom", "",         plain,  "1994", "Hudson",       "Panic Bomber"},
    {"aodk",     "",         raster, "1994", "ADK",          "Aggressors of Dark Kombat"},
    {"sonicwi2", "",         plain,  "1994", "Video System", "Aero Fighters 2"},
    {"zedblade", "",         raster, "1994", "NMK",          "Zed Blade"},
    {"galaxyfg", "",         raster, "1995", "Sunsoft",      "Galaxy Fight"},
    {"strhoop",  "",         raster, "1994", "Data East",    "Street Hoop"},
    {"quizkof",  "",         plain,  "1995", "Saurus",       "Quiz King of Fighters"},
    {"ssideki3", "",         raster, "1995", "SNK",          "Super Sidekicks 3"},
    {"doubledr", "",         raster, "1995", "Technos",      "Double Dragon"},
    {"pbobblen", "",         plain,  "1994", "Taito",        "Puzzle Bobble"},
    {"kof95",    "",         plain,  "1995", "SNK",          "The King of Fighters '95"},
    {"tws96",    "",         plain,  "1996", "Tecmo",        "Tecmo World Soccer '96"},
    {"samsho3",  "",         raster, "1995", "SNK",          "Samurai Shodown III"},
    {"stakwin",  "",         plain,  "1995", "Saurus",       "Stakes Winner"},
    {"pulstar",  "",         raster, "1995", "Aicom",        "Pulstar"},
    {"whp",      "",         plain,  "1995", "ADK",          "World Heroes Perfect"},
    {"kabukikl", "",         plain,  "1995", "Hudson",       "Kabuki Klash"},
    {"neobombe", "",         plain,  "1997", "Hudson",       "Neo Bomberman"},
    {"gowcaizr", "",         plain,  "1995", "Technos",      "Voltage Fighter Gowcaizer"},
    {"rbff1",    "",         plain,  "1995", "SNK",          "Real Bout Fatal Fury"},
    {"aof3",     "",         plain,  "1996", "SNK",          "Art of Fighting 3"},
    {"sonicwi3", "",         plain,  "1995", "Video System", "Aero Fighters 3"},
    {"turfmast", "",         raster, "1996", "Nazca",        "Neo Turf Masters"},
    {"mslug",    "",         plain,  "1996", "Nazca",        "Metal Slug"},
    {"puzzledp", "",         plain,  "1995", "Visco",        "Puzzle de Pon!"},
    {"mosyougi", "",         polled, "1995", "ADK",          "Master of Syougi"},
    {"marukodq", "",         plain,  "1995", "Takara",       "Chibi Maruko-chan Deluxe Quiz"},
    {"neomrdo",  "",         plain,  "1996", "Visco",        "Neo Mr. Do!"},
    {"sdodgeb",  "",         raster, "1996", "Technos",      "Super Dodge Ball"},
    {"goalx3",   "",         plain,  "1995", "Visco",        "Goal! Goal! Goal!"},
    {"overtop",  "",         plain,  "1996", "ADK",          "Over Top"},
    {"neodrift", "",         raster, "1996", "Visco",        "Neo Drift Out"},
    {"kof96",    "",         plain,  "1996", "SNK",          "The King of Fighters '96"},
    {"ssideki4", "",         raster, "1996", "SNK",          "The Ultimate 11"},
    {"kizuna",   "",         plain,  "1996", "SNK",          "Kizuna Encounter"},
    {"ninjamas", "",         plain,  "1996", "ADK",          "Ninja Master's"},
    {"ragnagrd", "",         plain,  "1996", "Saurus",       "Ragnagard"},
    {"pgoal",    "",         plain,  "1996", "Saurus",       "Pleasure Goal"},
    {"magdrop2", "",         plain,  "1996", "Data East",    "Magical Drop II"},
    {"samsho4",  "",         plain,  "1996", "SNK",          "Samurai Shodown IV"},
    {"rbffspec", "",         plain,  "1996", "SNK",          "Real Bout Fatal Fury Special"},
    {"twinspri", "",         plain,  "1996", "ADK",          "Twinkle Star Sprites"},
    {"wakuwak7", "",         plain,  "1996", "Sunsoft",      "Waku Waku 7"},
    {"stakwin2", "",         plain,  "1996", "Saurus",       "Stakes Winner 2"},
    {"breakers", "",         plain,  "1996", "Visco",        "Breakers"},
    {"miexchng", "",         plain,  "1997", "Face",         "Money Puzzle Exchanger"},
    {"kof97",    "",         plain,  "1997", "SNK",          "The King of Fighters '97"},
    {"magdrop3", "",         plain,  "1997", "Data East",    "Magical Drop III"},
    {"lastblad", "",         plain,  "1997", "SNK",          "The Last Blade"},
    {"puzzldpr", "puzzledp", plain,  "1997", "Visco",        "Puzzle de Pon! R"},
    {"irrmaze",  "",         plain,  "1997", "Saurus",       "The Irritating Maze"},
    {"popbounc", "",         plain,  "1997", "Video System", "Pop 'n Bounce"},
    {"shocktro", "",         plain,  "1997", "Saurus",       "Shock Troopers"},
    {"shocktrj", "shocktro", plain,  "1997", "Saurus",       "Shock Troopers (Japan)"},
    {"blazstar", "",         plain,  "1998", "Yumekobo",     "Blazing Star"},
    {"rbff2",    "",         plain,  "1998", "SNK",          "Real Bout Fatal Fury 2"},
    {"mslug2",   "",         raster, "1998", "SNK",          "Metal Slug 2"},
    {"kof98",    "",         plain,  "1998", "SNK",          "The King of Fighters '98"},
    {"lastbld2", "",         raster, "1998", "SNK",          "The Last Blade 2"},
    {"neocup98", "",         raster, "1998", "SNK",          "Neo-Geo Cup '98"},
    {"breakrev", "breakers", plain,  "1998", "Visco",        "Breakers Revenge"},
    {"shocktr2", "",         plain,  "1998", "Saurus",       "Shock Troopers: 2nd Squad"},
    {"flipshot", "",         plain,  "1998", "Visco",        "Battle Flip Shot"},
    {"pbobbl2n", "",         plain,  "1999", "Taito",        "Puzzle Bobble 2"},
    {"ctomaday", "",         plain,  "1999", "Visco",        "Captain Tomaday"},
    {"mslugx",   "",         plain,  "1999", "SNK",          "Metal Slug X"},
    {"kof99",    "",         raster, "1999", "SNK",          "The King of Fighters '99"},
    {"kof99n",   "kof99",    raster, "1999", "SNK",          "The King of Fighters '99 (second version)"},
    {"kof99p",   "kof99",    raster, "1999", "SNK",          "The King of Fighters '99 (prototype)"},
    {"ganryu",   "",         plain,  "1999", "Visco",        "Ganryu"},
    {"garou",    "",         raster, "1999", "SNK",          "Garou: Mark of the Wolves", not_working},
    {"garouo",   "garou",    raster, "1999", "SNK",          "Garou: Mark of the Wolves (second version)", not_working},
    {"garoup",   "garou",    raster, "1999", "SNK",          "Garou: Mark of the Wolves (prototype)"},
    {"preisle2", "",         plain,  "1999", "Yumekobo",     "Prehistoric Isle 2"},
    {"diggerma", "",         plain,  "199?", "Unknown",      "Digger Man"},

    {"s1945p",   "",         plain,  "1999", "SNK",          "Strikers 1945+", not_working},
    {"mslug3",   "",         plain,  "2000", "SNK",          "Metal Slug 3", not_working},
    {"kof2000",  "",         plain,  "2000", "SNK",          "The King of Fighters 2000", not_working},
    {"sengoku3", "",         plain,  "2001", "SNK",          "Sengoku 3", not_working},
    {"nitd",     "",         plain,  "2000", "Eleven / Gavaking", "Nightmare in the Dark"},
};
// clang-format on

GameRecord record_of(const GameRow& row) {
    // Starts from what the sets have in common, with neogeo_board_roms as the ROM list. The name,
    // texts and machine come from the row; the exceptions below replace single fields afterwards,
    // so they have to follow this call.
    GameRecord record = neogeo_game_record(row.name, row.year, row.manufacturer, row.description, row.machine,
                                           neogeo_board_roms);
    record.flags = row.flags;
    // The default for the cartridge layout; nam1975 and kotm2 override it below, so this has to
    // come before the tests.
    record.cartridge = CartridgeLayout::by_position;

    // The view makes == compare the text. On the bare pointers it would compare addresses, and
    // equal literals need not share one.
    const std::string_view name = row.name;
    if (name == "nam1975") {
        record.rom_list = nam1975_roms;
        // Here both the ROM list and the layout change; kotm2 below changes the layout alone and
        // keeps the common ROM list.
        record.cartridge = CartridgeLayout::recorded;
    } else if (name == "kotm2") {
        record.cartridge = CartridgeLayout::split_sprites;
    } else if (name == "irrmaze") {
        record.rom_list = irrmaze_board_roms;
        record.port_definitions = irrmaze_input_ports;
    }
    // clone_of is not set here. It has to point to a record inside the finished array, and a row
    // by itself does not know where its parent's record lies.
    return record;
}

// Holds the records and the pointers to them in one object. Both clone_of and listed point into
// records, so a copy of the table would still point into the first one; keep a single instance and
// do not copy it.
struct GameTable {
    GameTable() {
        for (size_t index = 0; index < records.size(); ++index) {
            // The assignment replaces the whole record, clone_of too, so the link to the parent
            // can only be made after it.
            records[index] = record_of(game_rows[index]);
            // Looks through the whole table for the row whose name is this row's parent. An empty
            // parent matches nothing, as no row has an empty name, and the search gives the end. A
            // misspelled parent ends the same way, without a message, and leaves the set unlinked.
            const auto* parent = std::ranges::find(game_rows, game_rows[index].parent, &GameRow::name);
            // Row and record share an index, so the distance from the first row finds the parent's
            // record: maglordh, row 5, finds maglord in row 4 and gets &records[4]. The parent may
            // also come later in the table, since an address in a fixed array is valid before its
            // record is filled in.
            if (parent != std::end(game_rows)) records[index].clone_of = &records[parent - game_rows];
            // listed is shorter than records by unlisted_count, so the last five rows, from s1945p
            // to nitd, get a record and no entry. A new playable set must therefore go in above
            // them; added at the end, it would stay hidden and push s1945p into the list.
            if (index < listed.size()) listed[index] = &records[index];
        }
    }

    // One record for each row, at the same index. The size is fixed at compile time, so the
    // records never move and pointers to them stay good.
    std::array<GameRecord, std::size(game_rows)> records;
    std::array<const GameRecord*, std::size(game_rows) - unlisted_count> listed;
};

// Filled by its constructor when the program starts, and constant from then on. It has static
// storage, so the pointers into it hold until the program ends.
const GameTable game_table;

}  // namespace

// A view of the table's pointers, not a copy. They are filled in by the constructor of game_table,
// so start-up code in other source files cannot rely on them yet, as the order of initialisation
// between files is not fixed.
const std::span<const GameRecord* const> game_list = game_table.listed;

}  // namespace qova
