// A layer of random tiles, and a reference that says what it shows at any pixel of the screen.
#pragma once

#include <optional>

#include "video/gfx_decode.h"
#include "video/picture.h"
#include "video/tilemap/tilemap.h"

namespace qova {

// The constructor makes random pixels and tiles, create() registers a real layer that fetches them
// through describe(), and draw() works out the same picture pixel by pixel from the same data.
// describe() hands out pointers into the vectors here, so a scene must stay where it is while its
// layer is in use.
struct TileScene {
    static constexpr int tile_count = 6;
    static constexpr u32 transparent_pen = 2;
    // Entry 18 is pen 2 of colour 1, since an entry is 16 * colour + pen.
    static constexpr u32 transparent_colour = 18;
    // Indexed by group, then front or back; a set bit hides that pen. In group 0 the front shows
    // pens 8 to 15 and the back 0 to 7. In group 1 the front shows nothing and the back all but
    // pen 2.
    static constexpr u32 split_masks[][2] = {{0x00ff, 0xff00}, {0xffff, 0x0004}};

    struct Tile {
        u32 code, colour, flags, category;
    };

    // The layer is 64 x 32 pixels.
    TileScene(u32 type, int tile_width, Dice& dice)
        : type(type), tile_width(tile_width), cols(64 / tile_width) {
        // Tile 0 is all transparent, tile 1 has no transparent pixel.
        for (int i = 0; i < tile_count * tile_width * 8; ++i) {
            const int code = i / (tile_width * 8);
            // Or-ing 9..15 with 3 gives 11 or 15. Both are odd, so the bit mask shows them too,
            // and neither is the transparent pen.
            pens.push_back(code == 0   ? transparent_pen
                           : code == 1 ? dice.between(9, 15) | 3
                                       : dice.between(0, 15));
        }
        // Each pixel is one byte with the pen in its low four bits, hence the planes 4 to 7.
        // Offsets count bits, so a tile is tile_width * 8 * 8 of them.
        ElementLayout layout = {u16(tile_width), 8,  tile_count, 4,
                                {4, 5, 6, 7},    {}, {},         u32(tile_width * 64)};
        for (int x = 0; x < tile_width; ++x) layout.xoffset[x] = 8 * x;
        for (int y = 0; y < 8; ++y) layout.yoffset[y] = 8 * tile_width * y;
        gfx = build_gfx_element(pens, layout);

        // The same pixels as nibbles, and a mask that shows the odd pens.
        packed.resize(pens.size() / 2);
        mask_bits.resize(pens.size() / 8);
        for (size_t i = 0; i < pens.size(); ++i) {
            // Even pixels go to the low nibble.
            packed[i / 2] |= gfx->decoded[i] << (i % 2 * 4);
            // The leftmost pixel is the highest bit: pixel 9 is bit 6 of byte 1.
            mask_bits[i / 8] |= (gfx->decoded[i] & 1) << (7 - i % 8);
        }
        for (int i = 0; i < cols * 4; ++i) tiles.push_back(random_tile(dice));
    }

    Tile random_tile(Dice& dice) const {
        // Six random bits of flags keep flags >> 5 at 0 or 1, which is as far as split_masks goes.
        // A quarter of the tiles are of category 1.
        return {dice.word() % tile_count, dice.word() % 3, dice.word() & 0x3f, dice.word() % 4 == 0};
    }

    void describe(u32 offset, TileInfo& info) const {
        const Tile& tile = tiles.at(offset);
        // This counts pixels, so the packed data is found at half of it and the mask at an eighth.
        const size_t first = tile.code * gfx->char_modulo;
        info = {.pixels = tile.flags & TILE_PACKED_4BIT ? &packed[first / 2] : &gfx->decoded[first],
                .colours = &Machine->remapped_colortable[16 * tile.colour],
                .flags = tile.flags,
                .category = tile.category,
                .mask_bits = &mask_bits[first / 8]};
    }

    // Separate from the constructor because the callback has to find a finished scene.
    void create(TileInfoFunction tile_info) {
        // Tiles are numbered down the columns, four to a column, and entry_at() must count the
        // same way.
        layer = tilemap_create(tile_info, tilemap_offset_by_columns, type, tile_width, 8, cols, 4);
        tilemap_set_transparent_value(
            layer, type == TILEMAP_TYPE_TRANSPARENT_COLOUR ? transparent_colour : transparent_pen);
        for (const int group : {0, 1}) {
            tilemap_set_split_masks(layer, group, split_masks[group][0], split_masks[group][1]);
        }
        tilemap_set_x_offsets(layer, dx[0], dx[1]);
        tilemap_set_y_offsets(layer, dy[0], dy[1]);
    }

    void scroll(int rows, int columns, Dice& dice) {
        // Half of the values are 5, so equal neighbouring bands turn up among different ones.
        const auto value = [&] { return dice.flip() ? 5 : dice.between(-200, 200); };
        row_scroll.resize(rows);
        column_scroll.resize(columns);
        tilemap_set_row_scroll_count(layer, rows);
        tilemap_set_column_scroll_count(layer, columns);
        for (int i = 0; i < rows; ++i) tilemap_set_row_scroll(layer, i, row_scroll[i] = value());
        for (int i = 0; i < columns; ++i) tilemap_set_column_scroll(layer, i, column_scroll[i] = value());
    }

    bool opaque(const Tile& tile, u32 pen, u32 entry, bool back) const {
        // Without a colour table in the game, an entry is itself the colour.
        const u32 colour = Machine->game_colortable.empty() ? entry : Machine->remapped_colortable[entry];
        switch (type) {
        case TILEMAP_TYPE_TRANSPARENT_PEN:
            return !back && (pen != transparent_pen || (tile.flags & TILE_OPAQUE_ALL));
        case TILEMAP_TYPE_TRANSPARENT_COLOUR: return !back && colour != transparent_colour;
        case TILEMAP_TYPE_BITMASK: return !back && pen % 2 == 1;
        // The front shows the pens without the bit and the back those with it, so together they
        // show each pixel once.
        case TILEMAP_TYPE_PEN_BIT: return back != bool(pen & transparent_pen);
        case TILEMAP_TYPE_SPLIT: return !(split_masks[tile.flags >> 5][back] >> pen & 1);
        default: return true;
        }
    }

    // The colour table entry of a pixel of the layer, if a draw with these flags shows it.
    std::optional<u32> entry_at(int x, int y, u32 flags) const {
        // For x = 17 and y = 9 with tiles 8 wide, this is column 2, row 1: tile 9.
        const Tile& tile = tiles.at(x / tile_width * 4 + y / 8);
        int column = tile.flags & TILE_FLIP_X ? tile_width - 1 - x % tile_width : x % tile_width;
        int row = tile.flags & TILE_FLIP_Y ? 7 - y % 8 : y % 8;
        // The swap comes after the flips, and only for square tiles, as a column of 15 would be no
        // valid row. With a flip in x, (1, 5) becomes (6, 5) and then (5, 6).
        if ((tile.flags & TILE_SWAP_AXES) && tile_width == 8) std::swap(column, row);
        const u32 pen = pens[(tile.code * 8 + row) * tile_width + column];
        const u32 entry = 16 * tile.colour + pen;
        const bool shown =
            (flags & TILEMAP_DRAW_OPAQUE) || opaque(tile, pen, entry, flags & TILEMAP_DRAW_BACK);
        // The low four bits of the draw flags choose the category.
        return shown && tile.category == (flags & 0x0f) ? std::optional(entry) : std::nullopt;
    }

    void draw(Picture& picture, Picture& priorities, u32 flips, u32 flags, u8 priority) const {
        const bool flip_x = flips & TILEMAP_FLIP_X, flip_y = flips & TILEMAP_FLIP_Y;
        picture.for_each([&](int screen_x, int screen_y) {
            // A flipped screen is mirrored first and then moved by the second offset: at a width
            // of 40, screen column 39 becomes 0 and, less -7, layer column 7.
            const int x = (flip_x ? picture.width - 1 - screen_x : screen_x) - dx[flip_x];
            const int y = (flip_y ? picture.height - 1 - screen_y : screen_y) - dy[flip_y];
            // The masks wrap negative positions as well. The line, moved by the first column's
            // scroll, picks the row band: with 16 bands, two lines share one. This matches the
            // layer while rows and columns are not both divided.
            const int layer_x = (x + row_scroll[((y + column_scroll[0]) & 31) * row_scroll.size() / 32]) & 63;
            // The column band is picked by the layer's column, after the row scroll has been
            // added.
            const int layer_y = (y + column_scroll[layer_x * column_scroll.size() / 64]) & 31;
            if (const std::optional<u32> entry = entry_at(layer_x, layer_y, flags)) {
                picture.at(screen_x, screen_y) = Machine->remapped_colortable[*entry];
                priorities.at(screen_x, screen_y) |= priority;
            }
        });
    }

    static constexpr int dx[] = {3, -7};
    static constexpr int dy[] = {-2, 4};

    u32 type;
    int tile_width;
    int cols;
    std::vector<u8> pens;
    std::vector<u8> packed;
    std::vector<u8> mask_bits;
    std::unique_ptr<GraphicsElement> gfx;
    std::vector<Tile> tiles;
    // One band of 0 matches a layer that was never scrolled; draw() reads an element of both
    // lists, so they must not be empty.
    std::vector<int> row_scroll = {0};
    std::vector<int> column_scroll = {0};
    TilemapRecord* layer = nullptr;
};

}  // namespace qova
