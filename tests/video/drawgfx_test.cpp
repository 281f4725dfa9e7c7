// Drawing elements against a plain reference.
#include "video/drawgfx.h"

#include <gmock/gmock.h>

#include "support/posted_message.h"
#include "video/gfx_decode.h"
#include "video/picture.h"
#include "video/priority.h"
#include "video/video_machine.h"

namespace qova {
namespace {

// Random elements are drawn twice, once by the real functions and once by Reference, and both the
// screen and the priority bitmap must then agree. Elements keeps plain values next to the set
// built from ROM data, Call holds the arguments of one draw, and make_call picks the function that
// fits them. Both sides read the same globals, such as the pens, pen_drawmode_table and
// shadow_priority_clear, so these are set before either draws. The later tests check fixed results
// on a ramp of 16 values.
enum class Storage { decoded, raw_bytes, raw_nibbles };

// Random elements, kept both as plain values and as a set built from ROM data.
struct Elements {
    static constexpr int width = 11;
    static constexpr int height = 6;
    static constexpr int count = 4;
    // One more than the width, so that a row of nibbles fills six whole bytes. The twelfth value
    // of a row is padding.
    static constexpr int pitch = 12;
    static constexpr int colors = 3;

    Elements(Storage storage, Dice& dice) {
        const u16 planes = storage == Storage::raw_bytes ? 6 : 4;
        for (int i = 0; i < count * height * pitch; ++i) {
            // One element is blank and one has no pen 0; the others have runs of pen 0.
            const int code = i / (height * pitch);
            // Runs of 9 do not divide the pitch of 12, so the blank stretches of elements 2 and 3
            // shift from row to row.
            const bool blank = code == 0 || (code > 1 && (i / 9) % 2 == 0);
            values.push_back(blank ? 0 : dice.between(1, (1 << planes) - 1));
        }
        // Layout offsets count bits: a row takes 8 * 12 = 96 and an element 576. The nibble form
        // halves both.
        ElementLayout layout = {
            width, height, count, planes, {RAW_LAYOUT_MARKER}, {0}, {8 * pitch}, 8 * pitch * height};
        rom = values;
        if (storage == Storage::raw_nibbles) {
            // The left pixel goes into the low nibble: values 3 and 10 become 0xa3.
            for (size_t i = 0; i < values.size(); i += 2) rom[i / 2] = values[i] | values[i + 1] << 4;
            layout.yoffset[0] /= 2;
            layout.charincrement /= 2;
        } else if (storage == Storage::decoded) {
            // Real plane offsets replace the raw marker, so this set is decoded. The values fit in
            // four bits, and the planes come from the second half of each byte.
            layout.planeoffset = {4, 5, 6, 7};
            for (int x = 0; x < width; ++x) layout.xoffset[x] = 8 * x;
            for (int y = 0; y < height; ++y) layout.yoffset[y] = 8 * pitch * y;
        }
        gfx = build_gfx_element(rom, layout);
        // Starting the table at entry 16 makes an entry number differ from a pen value within the
        // element; plot() adds the same offset.
        gfx->colortable = Machine->remapped_colortable.subspan(first_entry);
        gfx->total_colors = colors;
    }

    u32 value(u32 code, int x, int y) const { return values[((code % count) * height + y) * pitch + x]; }

    static constexpr u32 first_entry = 16;
    std::vector<u8> values;
    std::vector<u8> rom;
    std::unique_ptr<GraphicsElement> gfx;
};

struct Call {
    u32 code, color;
    bool flipx, flipy;
    int x, y;
    std::optional<ClipRect> clip;
    PenMode mode;
    u32 pen;
    std::optional<u32> mask;
    // Scales are 16.16 fixed point, with 0x10000 for the natural size. An empty clip or mask means
    // that the call has none.
    i32 scalex = 0x10000, scaley = 0x10000;

    bool zoomed() const { return scalex != 0x10000 || scaley != 0x10000; }
};

// Draws one pixel at a time, in game coordinates.
struct Reference {
    const Elements& elements;
    int depth;
    u32 stored_bits;
    Picture picture;
    Picture priorities;

    static u32 shadow(u32 pen) {
        // Pen 5 becomes 261, and a pen of 256 or more stays, so a second shadow changes nothing.
        // Depths 15 and 32 have no shadow pens here.
        return Machine->screen_depth != 15 && Machine->screen_depth != 32 && pen < 256 ? pen + 256 : pen;
    }

    u32 blend(u32 color, u32 under) const {
        const int width = depth == 32 ? 8 : 5;
        u32 sum = 0;
        for (int shift = 0; shift < 3 * width; shift += width) {
            const u32 mask = (1 << width) - 1;
            // The weights 160 and 96 match the alpha rows that RandomDraws selects. Both products
            // round down, so a channel cannot spill into the next: 31 over 31 gives 19 + 11 = 30.
            sum += ((color >> shift & mask) * 160 / 256 + (under >> shift & mask) * 96 / 256) << shift;
        }
        return sum;
    }

    static bool transparent(const Call& call, u32 value, u32 entry) {
        switch (call.mode) {
        case PEN_MODE_OPAQUE:
        case PEN_MODE_OPAQUE_RAW: return false;
        case PEN_MODE_TRANSPARENT_MASK:
        // Six-bit values go beyond the mask's 32 bits and wrap: value 33 tests bit 1.
        case PEN_MODE_TRANSPARENT_MASK_RAW: return call.pen >> value % 32 & 1;
        case PEN_MODE_TRANSPARENT_COLOR:
            // Zoomed draws compare finished pens, so different entries with the same pen vanish
            // together. Unzoomed draws compare the game's own colour number, which is the entry
            // itself when there is no table.
            if (call.zoomed()) return Machine->remapped_colortable[entry] == Machine->pens[call.pen];
            return (Machine->game_colortable.empty() ? entry : Machine->game_colortable[entry]) == call.pen;
        case PEN_MODE_DRAW_TABLE:
        case PEN_MODE_DRAW_TABLE_RAW:
            return value == call.pen || pen_drawmode_table[value] == DrawAction::skip;
        // The low byte is the pen left out and the bits above it name the pen to blend: 0x0201
        // skips value 1 and blends value 2.
        case PEN_MODE_ALPHA_PEN: return value == (call.pen & 0xff);
        default: return value == call.pen;
        }
    }

    void plot(const Call& call, int x, int y, u32 value) {
        const u32 entry =
            Elements::first_entry + call.color % Elements::colors * elements.gfx->color_granularity + value;
        if (transparent(call, value, entry)) return;

        const bool by_table = call.mode == PEN_MODE_DRAW_TABLE || call.mode == PEN_MODE_DRAW_TABLE_RAW;
        const bool shadows = by_table && pen_drawmode_table[value] == DrawAction::shadow;
        const bool blends =
            call.mode == PEN_MODE_ALPHA || (call.mode == PEN_MODE_ALPHA_PEN && value == call.pen >> 8);
        u32& pixel = picture.at(x, y);
        u32 pen = is_raw_mode(call.mode) ? call.color + value : Machine->remapped_colortable[entry];
        // A shadow ignores the element's colour and darkens what lies beneath, so it replaces the
        // pen before blending and OR.
        if (shadows) pen = shadow(pixel);
        if (blends && alpha_active) pen = blend(pen, pixel);
        if (call.mode == PEN_MODE_OR_RAW) pen |= pixel;

        if (call.mask) {
            u32& byte = priorities.at(x, y);
            const u32 before = byte;
            const u32 mark = shadow_priority_clear ? 0 : 0x80;
            // The priority is stored before the mask is tested, so a hidden pixel still marks its
            // place. From 0xc2, an ordinary unzoomed pixel leaves 0x5f and a zoomed one outside
            // the table modes leaves 0x1f.
            byte = (before & 0x7f) | (shadows ? mark : 0x1f);
            if (call.zoomed() && !by_table) byte = 0x1f;
            if (call.zoomed() && shadows) byte = before | mark;
            if (*call.mask >> (before & 31) & 1) return;
            // Bit 7 marks a place that already lies in shadow, so a pixel drawn there later is
            // darkened too. When zoomed, that holds only for the ordinary pixels of the table
            // modes.
            if ((before & 0x80) && (!call.zoomed() || (by_table && !shadows))) pen = shadow(pen);
        }
        pixel = pen & stored_bits;
    }

    void draw(const Call& call) {
        // Sizes round to the nearest pixel, halves upwards: 11 columns at 0x18000 are 16.5 and
        // become 17.
        const int width = (call.scalex * Elements::width + 0x8000) >> 16;
        const int height = (call.scaley * Elements::height + 0x8000) >> 16;

        // A size of exactly so many and a half pixels grows towards the screen's right and bottom.
        const int swapped = Machine->orientation & ORIENT_SWAP_XY;
        // With the axes swapped, the game's x runs along the screen's y, so the other flip decides
        // whether it is mirrored.
        const bool x_mirrored = Machine->orientation & (swapped ? ORIENT_FLIP_Y : ORIENT_FLIP_X);
        const bool y_mirrored = Machine->orientation & (swapped ? ORIENT_FLIP_X : ORIENT_FLIP_Y);
        const int left = call.x - (x_mirrored && call.scalex * Elements::width % 0x10000 == 0x8000);
        const int top = call.y - (y_mirrored && call.scaley * Elements::height % 0x10000 == 0x8000);

        picture.for_each([&](int x, int y) {
            const int column = call.flipx ? left + width - 1 - x : x - left;
            const int row = call.flipy ? top + height - 1 - y : y - top;
            // This also covers a size that rounds to 0, which must return before the divisions by
            // width and height below.
            if (column < 0 || column >= width || row < 0 || row >= height) return;
            if (call.clip && !call.clip->contains(x, y)) return;
            // The step is rounded down: for 17 columns it is 720896 / 17 = 42405, and column 16
            // reads 678480 >> 16 = 10, the last of the element.
            plot(call, x, y,
                 elements.value(call.code, column * ((Elements::width << 16) / width) >> 16,
                                row * ((Elements::height << 16) / height) >> 16));
        });
    }
};

Call random_call(Dice& dice, PenMode mode, bool zoomed) {
    Call call = {dice.word(), dice.word() % 300,     dice.flip(),
                 dice.flip(), dice.between(-12, 30), dice.between(-8, 20)};
    if (dice.flip()) call.clip = dice.rect(28, 18);
    if (dice.flip()) call.mask = dice.word();
    call.mode = mode;
    // 0xffffffff matches no value, so nothing is left out; 32 can match only in the six-bit
    // elements.
    call.pen = std::array<u32, 5>{0, 0, 5, 32, 0xffffffff}[dice.between(0, 4)];
    if (mode == PEN_MODE_TRANSPARENT_MASK || mode == PEN_MODE_TRANSPARENT_MASK_RAW) {
        call.pen = dice.flip() ? 1 : dice.word();
    }
    // The range starts at the elements' first entry and lies within the pens that
    // scrambled_palette puts in the table, so keys can match with or without a table.
    if (mode == PEN_MODE_TRANSPARENT_COLOR) call.pen = dice.between(16, 40);
    if (is_alpha_mode(mode)) {
        call.pen = dice.between(0, 2) | (mode == PEN_MODE_ALPHA_PEN ? dice.between(0, 9) << 8 : 0);
    }
    if (zoomed) {
        // 0x18000 is drawn often because it gives the width of 16.5 that Reference::draw treats
        // specially.
        call.scalex = dice.flip() ? 0x18000 : dice.between(0x100, 0x30000);
        call.scaley = dice.flip() ? 0x10000 : dice.between(0x100, 0x30000);
    }
    return call;
}

void make_call(PixelBitmap& bitmap, const GraphicsElement* gfx, const Call& call) {
    const auto with = [&](auto function, auto... more) {
        function(bitmap, gfx, call.code, call.color, call.flipx, call.flipy, call.x, call.y,
                 call.clip ? &*call.clip : nullptr, call.mode, call.pen, more...);
    };
    if (!call.mask) return call.zoomed() ? with(drawgfxzoom, call.scalex, call.scaley) : with(drawgfx);
    // Bit 31 of the mask chooses the function. With it clear, drawgfxzoom_masked is called even at
    // natural size.
    if (*call.mask >> 31 == 0) return with(drawgfxzoom_masked, call.scalex, call.scaley, *call.mask);
    // Bit 31 is not passed on, yet Reference tests the whole mask, so these two functions are
    // expected to hide pixels over priority 31 by themselves.
    const u32 mask = *call.mask & 0x7fffffff;
    call.zoomed() ? with(drawgfxzoom_priority, call.scalex, call.scaley, mask) : with(pdrawgfx, mask);
}

void scrambled_palette(std::span<Rgb> palette, std::span<u16> table, std::span<const u8>) {
    // The fixed seed gives the same colours to each machine of the same size.
    Dice dice(1);
    for (Rgb& color : palette) color = {u8(dice.word()), u8(dice.word()), u8(dice.word())};
    for (u16& entry : table) entry = dice.between(10, 45);
}

void check_every_mode(VideoMachine& machine, const Elements& elements, Dice& dice) {
    PixelBitmap& screen = machine.screen();
    // 13 and 3 share no factor, so of a mode's 12 rounds exactly 4 are zoomed.
    for (int round = 0; round < 13 * 12; ++round) {
        const PenMode mode = static_cast<PenMode>(round % 13);
        const bool zoomed = round % 3 == 0;
        if (mode == PEN_MODE_OR ||
            (zoomed && (mode <= PEN_MODE_OPAQUE_RAW || mode == PEN_MODE_TRANSPARENT_MASK_RAW)))
            continue;

        // Without blending, 0x3ff puts pixels on both sides of 256, where shadow() changes its
        // answer.
        scramble(screen, dice, alpha_active ? 0xffffffff : 0x3ff);
        scramble(*priority_bitmap, dice, 0xff);
        shadow_priority_clear = dice.flip();
        const Call call = random_call(dice, mode, zoomed);
        // The pictures are taken between the scrambling and the draw, so both sides start from the
        // same pixels.
        Reference reference = {elements, screen.depth, pixel_mask(screen), Picture(screen),
                               Picture(*priority_bitmap)};

        reference.draw(call);
        make_call(screen, elements.gfx.get(), call);

        ASSERT_TRUE(shows(screen, reference.picture)) << "mode " << mode << (zoomed ? ", zoomed" : "");
        ASSERT_TRUE(shows(*priority_bitmap, reference.priorities))
            << "mode " << mode << (zoomed ? ", zoomed" : "");
    }
}

// The depth, and the length of the colour table.
class RandomDraws : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RandomDraws, AgreeWithThePixelByPixelReference) {
    const auto [depth, table] = GetParam();
    Dice dice(depth);
    for (DrawAction& action : pen_drawmode_table) action = static_cast<DrawAction>(dice.between(0, 2));

    for (int orientation = 0; orientation < 8; ++orientation) {
        VideoMachine machine({depth, orientation, 28, 18, VIDEO_SHADOW_PENS, 256, table, scrambled_palette});
        machine.start();  // for frame 0: a screen that cannot blend shows a translucent pen on even frames
        // The rows must match the 160 and 96 in Reference::blend.
        alpha_src_table = &alpha_tables[160];
        alpha_dst_table = &alpha_tables[96];
        for (const Storage storage : {Storage::decoded, Storage::raw_bytes, Storage::raw_nibbles}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", storage " << int(storage));
            ASSERT_NO_FATAL_FAILURE(check_every_mode(machine, Elements(storage, dice), dice));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawgfx, RandomDraws,
                         testing::Values(std::pair(8, 0), std::pair(8, 256), std::pair(16, 0),
                                         std::pair(16, 256), std::pair(15, 0), std::pair(32, 0)));

// One element of 16 x 1 pixels with the values 0 to 15.
std::unique_ptr<GraphicsElement> ramp() {
    static constexpr u8 data[] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
    auto gfx = build_gfx_element(data, {16, 1, 1, 4, {RAW_LAYOUT_MARKER}, {0}, {64}, 64});
    gfx->colortable = Machine->remapped_colortable;
    gfx->total_colors = 2;
    return gfx;
}

std::span<u16> first_pixels(size_t count) {
    // Reads the top row as 16-bit pixels, so it suits only a machine of that depth, and count must
    // not exceed the row.
    return {Machine->scrbitmap->line<u16>(0), count};
}

TEST(Drawgfx, ZoomRepeatsColumnsEvenly) {
    VideoMachine machine;
    // Pen 99 matches none of the values, so even 0 is drawn. The 16 columns become 24 with a step
    // of 43690, and column 3 reads 131070 >> 16 = 1, which explains the pair of ones.
    drawgfxzoom(machine.screen(), ramp().get(), 0, 0, false, false, 0, 0, nullptr, PEN_MODE_TRANSPARENT_PEN,
                99, 0x18000, 0x10000);
    EXPECT_THAT(first_pixels(25), testing::ElementsAreArray({0, 0, 1, 1,  2,  3,  3,  4,  5,  5,  6,  7, 7,
                                                             8, 9, 9, 10, 11, 11, 12, 13, 13, 14, 15, 0}));
}

TEST(Drawgfx, BlendsByTheAlphaRows) {
    build_alpha_tables();
    // Right after the tables are built the source comes through whole, without its top byte.
    EXPECT_EQ(alpha_blend32(0xab123456, 0xffffff), 0x123456u);
    EXPECT_EQ(alpha_blend15(0x9234, 0x7fff), 0x1234u);
    alpha_src_table = alpha_dst_table = &alpha_tables[128];
    // Row 128 halves both sides: 0xff and 0x20 give 0x7f + 0x10 = 0x8f.
    EXPECT_EQ(alpha_blend32(0x00ff8040, 0x00204060), 0x008f6050u);
    alpha_src_table = alpha_dst_table = &alpha_tables[256];
    // Two full rows add up without a clamp, and 0x10 + 0x10 carries into the next channel. Rows
    // that total 256 avoid this.
    EXPECT_EQ(alpha_blend15(0x0010, 0x0010), 0x0020u);
}

TEST(Drawgfx, WithoutBlendingTheAlphaPenShowsOnEvenFrames) {
    VideoMachine machine;
    machine.start();
    for (const int shown : {18, 0, 18}) {
        // Without a fresh background the 18 of an even frame would still show in the odd one.
        fill_bitmap_rect(machine.screen(), 0, nullptr);
        drawgfx(machine.screen(), ramp().get(), 0, 1, false, false, 0, 0, nullptr, PEN_MODE_ALPHA_PEN,
                0x0201);
        EXPECT_THAT(first_pixels(4), testing::ElementsAre(16, 0, shown, 19));
        machine.run_frames(1);
    }
}

TEST(Drawgfx, MarksTheClippedAreaDirty) {
    VideoMachine machine({.orientation = ORIENT_FLIP_X, .attributes = VIDEO_DIRTY_TRACKING});
    drawgfx(machine.screen(), ramp().get(), 0, 0, false, false, -6, 3, nullptr, PEN_MODE_OPAQUE, 0);
    drawgfx(machine.screen(), ramp().get(), 0, 0, false, false, -16, 3, nullptr, PEN_MODE_OPAQUE, 0);
    // The first element covers columns 0 to 9 after clipping, which the flip turns into 30 to 39.
    // The second ends at column -1 and adds no rectangle.
    EXPECT_THAT(fake_osd.dirty, testing::ElementsAre(ClipRect{30, 39, 3, 3}));
}

TEST(Drawgfx, RefusesWhatItCannotDraw) {
    VideoMachine machine({.depth = 32});
    const auto gfx = ramp();
    const auto colorless = ramp();
    colorless->colortable = {};
    const GraphicsElement empty = {.colortable = gfx->colortable};
    PixelBitmap bytes(20, 4, 8);
    // An empty message means that the call draws nothing and stays silent. The machine is 32 bits
    // deep but the target only 8, and a mask of 0 leads make_call to drawgfxzoom_masked, which
    // reports as pdrawgfx at natural size.
    const struct {
        const GraphicsElement* gfx;
        Call call;
        const char* message;
    } cases[] = {
        {nullptr, {}, "drawgfx() gfx == 0"},
        {colorless.get(), {}, "drawgfx() gfx->colortable == 0"},
        {gfx.get(), {.mode = PEN_MODE_OR}, "drawgfx pen mode not supported"},
        {gfx.get(), {.mode = PenMode(13), .mask = 0}, "pdrawgfx pen mode not supported"},
        {gfx.get(), {.mode = PEN_MODE_OPAQUE_RAW, .scalex = 0x8000}, "drawgfxzoom unsupported trans 01"},
        {gfx.get(), {.mode = PEN_MODE_ALPHA}, ""},
        {gfx.get(), {.mode = PEN_MODE_TRANSPARENT_PEN, .scalex = -0x10000}, ""},
        {nullptr, {.mode = PEN_MODE_TRANSPARENT_PEN, .scalex = 0x8000}, ""},
        {&empty, {}, ""},
    };
    for (const auto& each : cases) {
        make_call(bytes, each.gfx, each.call);
        EXPECT_EQ(posted_message(), each.message);
        EXPECT_TRUE(shows(bytes, Picture(20, 4))) << each.message;
    }
}

}  // namespace
}  // namespace qova
