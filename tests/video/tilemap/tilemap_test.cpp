// Tile maps against a plain reference.
#include "video/tilemap/tilemap.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "support/saved_state.h"
#include "video/priority.h"
#include "video/tilemap/tile_scene.h"
#include "video/video_machine.h"

namespace qova {
namespace {

// The tile callback has no capture, so the scene and the list of rendered tiles have to be
// globals.
std::optional<TileScene> scene;
std::vector<u32> rendered;

// The scene is in place before its layer is made, since the callback reads it. A new scene
// destroys the one before, whose layer can no longer be drawn.
void create_scene(u32 type, int tile_width, Dice& dice) {
    scene.emplace(type, tile_width, dice);
    scene->create([](u32 offset, TileInfo& info) {
        rendered.push_back(offset);
        scene->describe(offset, info);
    });
}

// A table out of its usual order shows up code that takes an entry for its colour.
void reversed_table(std::span<Rgb>, std::span<u16> table, std::span<const u8>) {
    std::ranges::reverse(table);
}

// Each round draws and compares first, then changes the scene and the layer alike for the next.
// Whatever is changed on one side must be changed on the other, or the reference no longer
// describes the layer.
void check_random_draws(PixelBitmap& screen, Dice& dice) {
    u32 flips = 0;
    for (int round = 0; round < 8; ++round) {
        scramble(screen, dice, 0x7f);
        // The priority 5 has no bit in common with 0xf0, so the comparison shows both that the
        // bits were added and that the old ones were kept.
        scramble(*priority_bitmap, dice, 0xf0);
        Picture expected(screen), priorities(*priority_bitmap);
        // One draw in four asks for category 1, and half of them use neither the back nor the
        // opaque flag.
        const u32 flags = (dice.word() % 4 == 0) |
                          std::array{0u, 0u, TILEMAP_DRAW_BACK, TILEMAP_DRAW_OPAQUE}[dice.word() % 4];

        scene->draw(expected, priorities, flips, flags, 5);
        tilemap_draw(&screen, scene->layer, flags, 5);
        ASSERT_TRUE(shows(screen, expected)) << "round " << round << ", flips " << flips;
        ASSERT_TRUE(shows(*priority_bitmap, priorities));

        const u32 changed = dice.word() % scene->tiles.size();
        scene->tiles[changed] = scene->random_tile(dice);
        // The layer keeps tiles it has rendered, so without this it would go on showing the old
        // one.
        tilemap_mark_tile_dirty(scene->layer, changed);
        // Rounds 1, 4 and 7 divide the rows, rounds 2 and 5 the columns, and no round both.
        scene->scroll(round % 3 == 1 ? 16 : 1, round % 3 == 2 ? 64 : 1, dice);
        // The assignment within the call keeps the reference's flips equal to the layer's.
        if (dice.flip()) tilemap_set_flip(scene->layer, flips = dice.word() % 4);
    }
}

// The depth, and the length of the colour table.
class RandomLayers : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RandomLayers, AgreeWithThePixelByPixelReference) {
    const auto [depth, table] = GetParam();
    // A fixed seed for each parameter makes a failure repeat.
    Dice dice(depth + table);
    for (int orientation = 0; orientation < 8; ++orientation) {
        // The screen of 40 x 24 is smaller than the layer of 64 x 32, so scrolling brings hidden
        // parts and the wrapped edges into view.
        VideoMachine machine({depth, orientation, 40, 24, 0, 64, table, reversed_table});
        for (const u32 type : {0, 1, 2, 4, 8, 16}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", type " << type);
            create_scene(type, dice.flip() ? 8 : 16, dice);
            // A failed assertion returns only from the function it is in, so this is needed to
            // stop the test as well.
            ASSERT_NO_FATAL_FAILURE(check_random_draws(machine.screen(), dice));
            tilemap_dispose(scene->layer);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tilemap, RandomLayers,
                         testing::Values(std::pair(16, 0), std::pair(16, 48), std::pair(15, 0),
                                         std::pair(32, 0)));

TEST(Tilemap, RotatedDrawsFollowTheirMappingWithinTheClip) {
    Dice dice(2);
    for (int orientation = 0; orientation < 8; ++orientation) {
        VideoMachine machine({.depth = orientation % 3 ? 16 : 32, .orientation = orientation});
        create_scene(TILEMAP_TYPE_TRANSPARENT_PEN, 16, dice);
        const ClipRect clip = dice.rect(40, 24);
        tilemap_set_clip(scene->layer, &clip);
        Picture expected(40, 24), priorities(40, 24);
        expected.for_each([&](int x, int y) {
            // The same mapping as the fixed point steps below: a pixel to the right adds 1.5 and
            // 0.25, a pixel down adds -1 and 1. Pixel (3, 1) shows layer pixel (63, 1), from 63.5
            // and 1.75. The masks stand for the wrapping that the last argument turns on.
            const auto entry = scene->entry_at((x * 3 / 2 + 60 - y) & 63, (x / 4 + y) & 31, 0);
            if (!entry || !clip.contains(x, y)) return;
            expected.at(x, y) = *entry;
            priorities.at(x, y) = 2;
        });

        tilemap_draw_roz(machine.screen(), scene->layer,
                         {60 << 16, 0, 0x18000, 0x4000, -0x10000, 0x10000, true}, 0, 2);

        EXPECT_TRUE(shows(machine.screen(), expected)) << orientation;
        EXPECT_TRUE(shows(*priority_bitmap, priorities));
    }
}

TEST(Tilemap, RendersATileOnlyWhenItIsDirty) {
    VideoMachine machine;
    Dice dice(1);
    create_scene(TILEMAP_TYPE_SPLIT, 8, dice);
    // The callback notes each tile it is asked for, so clearing the list first leaves just the
    // tiles of this rendering.
    const auto render = [] {
        rendered.clear();
        tilemap_get_pixmap(scene->layer);
        return rendered;
    };
    EXPECT_THAT(render(), testing::SizeIs(32));

    tilemap_mark_tile_dirty(scene->layer, 9);
    // Tiles run from 0 to 31, so 32 is one past the end and must be ignored. The flip and the
    // masks after it must not make tiles dirty either, as tile 9 alone is rendered again.
    tilemap_mark_tile_dirty(scene->layer, 32);
    tilemap_set_flip(scene->layer, 0);
    tilemap_set_split_masks(scene->layer, 2, 0, 0);
    LogCapture log;
    // The groups just outside 0 to 3 are reported and otherwise have no effect.
    for (const int group : {-1, 4}) tilemap_set_split_masks(scene->layer, group, 1, 1);
    EXPECT_THAT(render(), testing::ElementsAre(9));
    EXPECT_EQ(log.text(),
              "error: tilemap_set_split_masks() called with group -1, but there are 4\n"
              "error: tilemap_set_split_masks() called with group 4, but there are 4\n");

    // Loaded video RAM may hold anything, so a load must make all 32 tiles dirty.
    ASSERT_TRUE(load_machine_state(save_machine_state()));
    EXPECT_THAT(render(), testing::SizeIs(32));
}

TEST(Tilemap, ALayerWithoutAClipStaysInsideASmallerScreen) {
    VideoMachine machine;
    Dice dice(1);
    create_scene(TILEMAP_TYPE_OPAQUE, 8, dice);
    tilemap_set_clip(scene->layer, nullptr);
    Picture expected(40, 24), priorities(40, 24);
    scene->draw(expected, priorities, 0, 0, 1);

    // Without a screen the priorities are still written, and the machine's own screen stays blank.
    tilemap_draw(nullptr, scene->layer, 0, 1);
    EXPECT_TRUE(shows(*priority_bitmap, priorities));
    EXPECT_TRUE(shows(machine.screen(), Picture(40, 24)));

    PixelBitmap small(8, 4, 16);
    // The layer is far larger than 8 x 4 and has no clip, so the bitmap's size is the one limit
    // left.
    tilemap_draw(&small, scene->layer, 0, 1);
    EXPECT_TRUE(border_is_blank(small));
}

TEST(Tilemap, BlendsAndLeavesOutHiddenBandsAndDisabledLayers) {
    VideoMachine machine({.depth = 32, .width = 4, .height = 1});
    // Level 128 halves both sides: red 0xff becomes 0x7f and the blue 0x40 below becomes 0x20.
    alpha_src_table = alpha_dst_table = &alpha_tables[128];
    // The layer is given a pointer to this pen, which therefore has to outlive the callback, and
    // being static it needs no capture.
    static constexpr u8 red_pen = 1;
    const auto red_tile = [](u32, TileInfo& info) { info = {&red_pen, Machine->remapped_colortable.data()}; };
    TilemapRecord* layer = tilemap_create(red_tile, tilemap_offset_by_rows, TILEMAP_TYPE_OPAQUE, 1, 1, 4, 1);
    fill_bitmap_rect(machine.screen(), 0x000040, nullptr);
    tilemap_set_column_scroll_count(layer, 4);
    tilemap_set_column_scroll(layer, 2, tilemap_hidden_band);

    tilemap_draw(&machine.screen(), layer, TILEMAP_DRAW_ALPHA, 0);
    tilemap_set_enabled(layer, false);
    // If the disabled layer were drawn, this draw without blending would leave plain red.
    tilemap_draw(&machine.screen(), layer, 0, 0);

    EXPECT_THAT(Picture(machine.screen()).pixels,
                testing::ElementsAre(0x7f0020, 0x7f0020, 0x000040, 0x7f0020));
}

}  // namespace
}  // namespace qova
