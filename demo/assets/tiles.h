// Cuts pictures into the board's tiles and palettes, and lays the tiles out as its ROM chips hold them.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "image.h"

namespace qova::demo {

using Bytes = std::vector<u8>;

// The colours of pens 1 and up. Pen 0 is always clear.
using Palette = std::vector<Pixel>;

// One pen for each pixel, row by row.
using SpriteTile = std::array<u8, 16 * 16>;
using FixTile = std::array<u8, 8 * 8>;

// The sprite tiles and palettes of a cartridge. Tile 0 is blank.
class SpriteSheet {
public:
    // Palettes are numbered from `first_palette`; the ones below belong to the fix layer.
    explicit SpriteSheet(int first_palette) : first_palette_(first_palette) {}

    // Returns a tile word and an attribute word for each tile of the picture, column by column, as video RAM
    // takes them.
    std::vector<u16> add(const Animation& picture);

    std::span<const SpriteTile> tiles() const { return tiles_; }
    std::span<const Palette> palettes() const { return palettes_; }

private:
    std::size_t palette_with(const Palette& colors);
    u16 store(const std::vector<SpriteTile>& frames);

    int first_palette_;
    std::vector<SpriteTile> tiles_{SpriteTile{}};
    std::map<std::vector<SpriteTile>, u16> known_{{{SpriteTile{}}, 0}};
    std::vector<Palette> palettes_;
};

struct FixPicture {
    std::vector<FixTile> tiles;  // row by row
    Palette palette;
};

FixPicture cut_fix_tiles(const Image& image);

// The two chips of a sprite ROM pair: the first holds bit planes 0 and 1, the second planes 2 and 3.
std::array<Bytes, 2> encode_sprite_roms(std::span<const SpriteTile> tiles);

Bytes encode_fix_rom(std::span<const FixTile> tiles);

// Row z lists the z + 1 lines, of a sprite's first 256, that are left when it is shrunk to (z + 1) / 256.
Bytes make_zoom_rom();

}  // namespace qova::demo
