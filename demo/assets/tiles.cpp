// Tile cutting, palette sharing, and the bit layouts of the graphics ROMs.
#include "tiles.h"

#include <cstdlib>

namespace qova::demo {
namespace {

// Pens are four bits wide and pen 0 is clear, which leaves 15 for colours.
constexpr std::size_t palette_capacity = 15;
constexpr u16 animate_four_frames = 0x0004;
constexpr u16 animate_eight_frames = 0x0008;

struct Area {
    int left, top, width, height;
};

// Adds up the differences of three five-bit fields, so the result runs from 0 to 3 * 31 = 93.
int color_distance(Pixel a, Pixel b) {
    int sum = 0;
    for (const int shift : {0, 5, 10}) sum += std::abs((a >> shift & 31) - (b >> shift & 31));
    return sum;
}

bool holds(const Palette& palette, Pixel color) {
    return std::ranges::find(palette, color) != palette.end();
}

// Drops the colours that another one comes closest to, until the rest fit a palette.
void thin_out(Palette& colors) {
    // A colour's loss is its distance to the nearest other one; the starting 1000 lies above the
    // largest distance, 93. A removal can change what is nearest, so the losses are worked out
    // anew each time.
    const auto loss = [&colors](Pixel color) {
        int least = 1000;
        for (const Pixel other : colors) {
            if (other != color) least = std::min(least, color_distance(color, other));
        }
        return least;
    };
    while (colors.size() > palette_capacity) colors.erase(std::ranges::min_element(colors, {}, loss));
}

// Takes in all frames at once, because an animated tile has a single attribute word and so one
// palette for all its frames.
Palette colors_in(std::span<const Image> frames, Area area) {
    Palette colors;
    for (const Image& frame : frames) {
        for (int y = area.top; y < area.top + area.height; ++y) {
            for (int x = area.left; x < area.left + area.width; ++x) {
                const Pixel pixel = frame.at(x, y);
                if (pixel != clear_pixel && !holds(colors, pixel)) colors.push_back(pixel);
            }
        }
    }
    thin_out(colors);
    return colors;
}

// A colour that was thinned out gets the pen of the closest one left. The 1 added skips the clear
// pen, so the palette's entry 2 is pen 3.
u8 nearest_pen(const Palette& palette, Pixel pixel) {
    if (pixel == clear_pixel) return 0;
    const auto nearest =
        std::ranges::min_element(palette, {}, [pixel](Pixel c) { return color_distance(c, pixel); });
    return static_cast<u8>(nearest - palette.begin() + 1);
}

template <int size>
std::array<u8, size * size> cut_tile(const Image& image, int left, int top, const Palette& palette) {
    std::array<u8, size * size> tile{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) tile[y * size + x] = nearest_pen(palette, image.at(left + x, top + y));
    }
    return tile;
}

// Pixel x goes to bit x, so the leftmost is the lowest bit. Pens 1, 0, 3 and five zeros give 5 for
// plane 0 and 4 for plane 1.
u8 bit_plane(const u8* eight_pens, int plane) {
    u8 bits = 0;
    for (int x = 0; x < 8; ++x) bits |= static_cast<u8>((eight_pens[x] >> plane & 1) << x);
    return bits;
}

}  // namespace

std::vector<u16> SpriteSheet::add(const Animation& picture) {
    std::vector<u16> words;
    for (int left = 0; left < picture[0].width; left += 16) {
        for (int top = 0; top < picture[0].height; top += 16) {
            const std::size_t palette = palette_with(colors_in(picture, {left, top, 16, 16}));
            std::vector<SpriteTile> frames;
            for (const Image& frame : picture) {
                frames.push_back(cut_tile<16>(frame, left, top, palettes_[palette]));
            }
            // Frames that all look alike shrink to one still tile, which takes less room and gets
            // no animation bit.
            if (std::ranges::count(frames, frames[0]) == std::ssize(frames)) frames.resize(1);

            // The palette number fills the high byte: with first_palette_ at 16, palette 2 gives
            // 0x1200.
            auto attributes = static_cast<u16>((first_palette_ + palette) << 8);
            if (frames.size() > 1) {
                // Any count but 4 is marked as eight frames, so a moving picture must have 4 or 8.
                attributes |= frames.size() == 4 ? animate_four_frames : animate_eight_frames;
            }
            words.insert(words.end(), {store(frames), attributes});
        }
    }
    return words;
}

// Finds the palette that takes the colours with the fewest additions, or starts a new one.
std::size_t SpriteSheet::palette_with(const Palette& colors) {
    // An index past the end stands for "none fits".
    std::size_t best = palettes_.size();
    std::size_t fewest = palette_capacity + 1;
    for (std::size_t index = 0; index < palettes_.size(); ++index) {
        const Palette& palette = palettes_[index];
        const std::size_t lacking =
            std::ranges::count_if(colors, [&](Pixel c) { return !holds(palette, c); });
        // A palette of 12 can take 3 more colours but not 4. On a tie the earlier palette stays.
        if (palette.size() + lacking <= palette_capacity && lacking < fewest) {
            best = index;
            fewest = lacking;
        }
    }
    if (best == palettes_.size()) palettes_.emplace_back();
    // New colours go only to the end, so the pens in tiles cut earlier keep their meaning.
    for (const Pixel color : colors) {
        if (!holds(palettes_[best], color)) palettes_[best].push_back(color);
    }
    return best;
}

// Tiles are shared by their whole sequence of frames: a still tile is not matched with a single
// frame of an animation.
u16 SpriteSheet::store(const std::vector<SpriteTile>& frames) {
    if (const auto known = known_.find(frames); known != known_.end()) return known->second;
    // The board animates the low bits of a tile number, so the frames start at a multiple of their count.
    while (tiles_.size() % frames.size() != 0) tiles_.emplace_back();
    // With 5 tiles stored, four frames start at 8, after three blank ones.
    const auto number = static_cast<u16>(tiles_.size());
    tiles_.insert(tiles_.end(), frames.begin(), frames.end());
    known_.emplace(frames, number);
    return number;
}

FixPicture cut_fix_tiles(const Image& image) {
    FixPicture picture{{}, colors_in({&image, 1}, {0, 0, image.width, image.height})};
    for (int top = 0; top < image.height; top += 8) {
        for (int left = 0; left < image.width; left += 8) {
            picture.tiles.push_back(cut_tile<8>(image, left, top, picture.palette));
        }
    }
    return picture;
}

// The right half of a tile comes before the left. Each row of a half adds two bytes to each chip,
// which makes 64 bytes a tile in each.
std::array<Bytes, 2> encode_sprite_roms(std::span<const SpriteTile> tiles) {
    std::array<Bytes, 2> roms;
    for (const SpriteTile& tile : tiles) {
        for (const int left : {8, 0}) {
            for (int y = 0; y < 16; ++y) {
                for (int plane = 0; plane < 4; ++plane) {
                    roms[plane / 2].push_back(bit_plane(&tile[y * 16 + left], plane));
                }
            }
        }
    }
    return roms;
}

// Goes down the tile in strips two pixels wide, the right half first. The left pixel of a pair is
// the low nibble: pens 3 and 10 give 0xa3.
Bytes encode_fix_rom(std::span<const FixTile> tiles) {
    Bytes rom;
    for (const FixTile& tile : tiles) {
        for (const int left : {4, 6, 0, 2}) {
            for (int y = 0; y < 8; ++y) {
                rom.push_back(static_cast<u8>(tile[y * 8 + left] | tile[y * 8 + left + 1] << 4));
            }
        }
    }
    return rom;
}

Bytes make_zoom_rom() {
    // The order in which lines, and tiles, come back as a sprite grows.
    constexpr int order[16] = {8, 0, 12, 4, 10, 2, 14, 6, 9, 1, 13, 5, 11, 3, 15, 7};
    Bytes rom;
    Bytes lines;
    for (int zoom = 0; zoom < 256; ++zoom) {
        lines.push_back(static_cast<u8>(16 * order[zoom % 16] + order[zoom / 16]));
        std::ranges::sort(lines);
        rom.insert(rom.end(), lines.begin(), lines.end());
        rom.resize((zoom + 1) * 256, 0xff);
    }
    return rom;
}

}  // namespace qova::demo
