// The first step: pictures and sounds become ROM contents, C for the cartridge and assembly for the Z80.
#include <string>

#include "art.h"
#include "base/log.h"
#include "base/text.h"
#include "script.h"
#include "steps.h"
#include "tiles.h"

namespace qova::demo {
namespace {

// The fix layer can use the first 16 palettes, and the last holds the background colour.
constexpr int first_sprite_palette = 16;
// Sprites can have palettes 16 to 254, which makes 239.
constexpr size_t sprite_palette_limit = 255 - first_sprite_palette;

// One tile for each 7-bit character code, so a character's code is also its tile number, and the
// logo's tiles follow from 128.
constexpr int font_tiles = 128;

// The name becomes part of C identifiers in the written source, so it must be a valid one.
struct NamedPicture {
    const char* name;
    Animation (*paint)();
};

constexpr NamedPicture pictures[] = {
    {"sky", paint_sky},         {"clouds", paint_clouds}, {"mountains", paint_mountains},
    {"islands", paint_islands}, {"reeds", paint_reeds},   {"ship", paint_ship},
    {"shot", paint_shot},       {"ring", paint_ring},     {"mine", paint_mine},
    {"burst", paint_burst},
};

// Characters that have no glyph still get a tile, a blank one, which keeps the numbering unbroken.
std::vector<FixTile> font() {
    std::vector<FixTile> tiles(font_tiles);
    for (int character = 0; character < font_tiles; ++character) {
        for (int pixel = 0; pixel < 64; ++pixel) {
            tiles[character][pixel] = glyph_pen(static_cast<char>(character), pixel % 8, pixel / 8);
        }
    }
    return tiles;
}

// A shadow, and a colour for each of a letter's seven rows.
Palette text_palette(Color top, Color bottom) {
    // Pen 0 is clear and has no entry here, so the shadow at index 0 is pen 1 and the rows are
    // pens 2 to 8, as glyph_pen hands them out.
    Palette palette = {to_pixel(rgb(0x100828))};
    for (int row = 0; row < 7; ++row) palette.push_back(to_pixel(mix(top, bottom, row / 6.0)));
    return palette;
}

// Noise, of which a quarter is clear: the worst case for code that branches on each pixel.
std::vector<SpriteTile> stress_tiles() {
    std::vector<SpriteTile> tiles(4096);
    for (int tile = 0; tile < std::ssize(tiles); ++tile) {
        for (int pixel = 0; pixel < 256; ++pixel) {
            // Values below 0.25 end up as pen 0: 0.24 gives 0.8, which is cut to 0. The noise
            // stays below 1, so the highest pen is 15.
            tiles[tile][pixel] = static_cast<u8>(std::max(0.0, hash_noise(tile, pixel) * 20 - 4));
        }
    }
    return tiles;
}

// Its 16-bit words lie in the cartridge's first program bank.
std::string c_array(const std::string& name, std::span<const u16> words) {
    std::string text = "__attribute__((section(\".bank0\"))) const u16 " + name + "[] = {";
    for (size_t index = 0; index < words.size(); ++index) {
        text += string_printf("%s0x%04x,", index % 16 == 0 ? "\n    " : " ", words[index]);
    }
    return text + "\n};\n";
}

// Each palette takes 16 words. Its colours start at the second, since pen 0 is clear, and unused
// words stay zero. A palette of more than 15 colours would spill into the next one.
std::vector<u16> palette_words(std::span<const Palette> palettes) {
    std::vector<u16> words(16 * palettes.size());
    for (size_t index = 0; index < palettes.size(); ++index) {
        std::ranges::transform(palettes[index], &words[16 * index + 1], to_color_word);
    }
    return words;
}

// The stem is the start of a file name, not a directory: "sprites" gives sprites1.bin and
// sprites2.bin.
void write_sprite_roms(const path& stem, std::span<const SpriteTile> tiles) {
    const std::array<Bytes, 2> roms = encode_sprite_roms(tiles);
    write_bytes(stem.string() + "1.bin", roms[0]);
    write_bytes(stem.string() + "2.bin", roms[1]);
}

// Builds the header and the C source side by side as text and writes them last, once the pictures,
// the logo and the palettes have all added their parts.
void draw_graphics(const path& directory) {
    std::string header = "#pragma once\n#include \"common/video.h\"\n";
    std::string source = "#include \"art.h\"\n";

    SpriteSheet sheet(first_sprite_palette);
    for (const auto& [name, paint_picture] : pictures) {
        const Animation picture = paint_picture();
        header += string_printf("extern const Picture %s_picture;\n", name);
        source += c_array(std::string(name) + "_words", sheet.add(picture));
        source += string_printf("const Picture %s_picture = {%d, %d, %s_words};\n", name,
                                picture[0].width / 16, picture[0].height / 16, name);
    }
    // The number of palettes is known only after every picture has been added to the sheet.
    if (sheet.palettes().size() > sprite_palette_limit) fatal_error("the pictures need too many palettes\n");
    write_sprite_roms(directory / "sprites", sheet.tiles());

    const Image title = paint_logo();
    const FixPicture logo = cut_fix_tiles(title);
    std::vector<FixTile> fix_tiles = font();
    // The font is written alone before the logo's tiles are appended; fix.bin then holds both,
    // with the font's tiles in the same places.
    write_bytes(directory / "font.bin", encode_fix_rom(fix_tiles));
    fix_tiles.insert(fix_tiles.end(), logo.tiles.begin(), logo.tiles.end());
    write_bytes(directory / "fix.bin", encode_fix_rom(fix_tiles));
    header += string_printf("enum { logo_first_tile = %d, logo_columns = %d, logo_rows = %d };\n", font_tiles,
                            title.width / 8, title.height / 8);

    // The first four are in the order of the colours in common/video.h.
    std::vector<Palette> palettes = {text_palette(rgb(0xffffff), rgb(0xd8d0ff)),
                                     text_palette(rgb(0xfff8b0), rgb(0xffa838)),
                                     text_palette(rgb(0xc0f8ff), rgb(0x48b0ff)), logo.palette};
    // Fills up the four text and logo palettes with empty ones, so that the first sprite palette
    // lands at 16, the number the sheet was given to start from.
    palettes.resize(first_sprite_palette);
    palettes.insert(palettes.end(), sheet.palettes().begin(), sheet.palettes().end());
    header += string_printf("enum { palette_count = %zu };\nextern const u16 palettes[];\n", palettes.size());
    source += c_array("palettes", palette_words(palettes));

    write_text(directory / "art.h", header);
    write_text(directory / "art.c", source);
}

void draw_sound(const path& directory) {
    const SampleRom samples = make_sample_rom();
    write_bytes(directory / "samples.bin", samples.bytes);

    // The scripts are composed from the finished sample ROM, so the samples have to be made first.
    const std::vector<Script> scripts = compose_scripts(samples);
    std::string source = string_printf("command_count equ %zu\ncommands:\n", scripts.size());
    // All table rows come before the first script body, which keeps the table under `commands` in
    // one piece.
    for (const Script& script : scripts) source += script.table_row();
    for (const Script& script : scripts) source += script.source();
    write_text(directory / "scripts.inc", source);
}

}  // namespace

// The directory need not exist beforehand, as each file is written through write_text, which
// creates it.
void draw_assets(const path& directory) {
    draw_graphics(directory);
    draw_sound(directory);
    write_sprite_roms(directory / "noise", stress_tiles());
    write_bytes(directory / "zoom.bin", make_zoom_rom());
}

}  // namespace qova::demo
