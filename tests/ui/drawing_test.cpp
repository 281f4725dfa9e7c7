// Menus and windows, drawn on the Neo-Geo's 304 x 224 screen and read back from its pixels.
#include "machine/machine.h"
#include "options/run_options.h"
#include "support/player.h"
#include "ui/draw.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace qova {
namespace {

constexpr std::string_view up_arrow = "\x18";
constexpr std::string_view down_arrow = "\x19";

// The screen is cleared after the launch, so that text from the start of the game cannot be found
// in place of what a test draws.
class UiDrawing : public PlayerTest {
protected:
    void SetUp() override {
        launch();
        ui_clear_screen(bitmap());
    }
};

TEST_F(UiDrawing, MenuPlacesLabelsValuesAndSigns) {
    const MenuRow rows[] = {{"Speed", "12"}, {"Keys", "Own", true}, {"Return"}};
    ui_display_menu(bitmap(), rows, 0, {.left = true});

    // Twelve columns of three rows: a box of 72 x 40 at (116, 92).
    EXPECT_EQ(find("\x1aSpeed"), (Position{119, 96}));
    // Values end at a common right edge: 167 + 2 * 6 = 179, and "Own" below starts at 161 for the
    // same end. The column after it is kept free for the right-hand sign.
    EXPECT_EQ(find("12"), (Position{167, 96}));
    EXPECT_EQ(find("\x11"), (Position{160, 96}));
    EXPECT_FALSE(shows("\x10"));
    EXPECT_EQ(find("Own", 0, true), (Position{161, 108}));
    // A row without a value is centred on the screen: (304 - 36) / 2 = 134.
    EXPECT_EQ(find("Return"), (Position{134, 120}));
}

TEST_F(UiDrawing, LongMenuScrollsAroundTheSelection) {
    std::vector<MenuRow> rows;
    // The brackets keep "<1>" from being found inside "<11>".
    for (int i = 0; i < 40; ++i) rows.push_back({"<" + std::to_string(i) + ">"});
    const struct {
        int selected, first, last;
    } cases[] = {{0, 0, 15}, {8, 0, 15}, {9, 2, 16}, {20, 13, 27}, {39, 24, 39}};
    for (const auto& [selected, first, last] : cases) {
        ui_display_menu(bitmap(), rows, selected);
        EXPECT_TRUE(selects(rows[selected].label));
        EXPECT_TRUE(shows(rows[first].label) && shows(rows[last].label)) << selected;
        EXPECT_EQ(shows(up_arrow), first > 0) << selected;
        EXPECT_EQ(shows(down_arrow), last < 39) << selected;
    }
}

// A value that is too long ends in "..." while another row is selected. Selecting its own row
// wraps it over further lines, so the two halves are looked for separately.
TEST_F(UiDrawing, CutValueIsShownWholeWhenSelected) {
    const std::string value = "a value that is far too long for its row in any menu";
    const MenuRow rows[] = {{"Name", value}, {"Return to Prior Menu"}};
    ui_display_menu(bitmap(), rows, 1);
    EXPECT_TRUE(shows_row("Name", "..."));
    EXPECT_FALSE(shows("far too long"));
    ui_display_menu(bitmap(), rows, 0);
    EXPECT_TRUE(shows("a value that is far too long for its row in any") && shows("menu"));
}

// One of the four rows goes to an arrow, which leaves three for six lines of text. A position of 9
// is therefore brought back to 6 - 3 = 3, and the return value tells the caller so. With six rows
// everything fits and the position falls back to 0. The newline at the end adds no seventh line.
TEST_F(UiDrawing, ScrollBoxStopsAtTheEndOfItsText) {
    const std::string text = "one\ntwo\nthree\nfour\nfive\nsix\n";
    EXPECT_EQ(ui_display_scroll_message(bitmap(), 0, 10, 4, text), 0);
    EXPECT_TRUE(shows("three") && !shows("four") && shows(down_arrow) && !shows(up_arrow));
    EXPECT_EQ(ui_display_scroll_message(bitmap(), 9, 10, 4, text), 3);
    EXPECT_TRUE(!shows("three") && shows("four") && shows("six") && !shows(down_arrow) && shows(up_arrow));
    EXPECT_EQ(ui_display_scroll_message(bitmap(), 2, 10, 6, text), 0);
}

// Each call gets text or a rectangle that runs past an edge.
TEST_F(UiDrawing, NothingIsDrawnOutsideTheArea) {
    const std::string huge(5000, '\xe9');
    const MenuRow rows[] = {{huge, huge}, {huge}};
    ui_display_menu(bitmap(), rows, 0);
    ui_draw_message_bar(bitmap(), huge);
    ui_draw_text_at(bitmap(), huge, -9, 220);
    ui_draw_box(bitmap(), {300, 220, 1000, 1000});
    ui_draw_bar(bitmap(), {0, 0, 304, 8}, 900, -50);

    // Rules out that the calls passed by drawing nothing at all.
    EXPECT_TRUE(shows("\xe9\xe9\xe9"));
    for (int y = 0; y < bitmap().height; ++y) {
        for (int x = 0; x < bitmap().width; ++x) {
            if (Machine->visible_area.contains(x, y)) continue;
            // Pixels outside the visible area must still be black, so a stray write is caught even
            // where the player would not see it.
            ASSERT_EQ(bitmap().line<u16>(y)[x], ui_black_pen()) << x << "," << y;
        }
    }
}

using UiOrientation = PlayerTest;

TEST_F(UiOrientation, TextTurnsWithTheMonitorAndNotWithTheGame) {
    launch();
    const std::optional<Position> upright = find("type OK");
    ASSERT_TRUE(upright);

    run_options.ror = true;
    launch();
    EXPECT_EQ(Machine->ui_orientation, ORIENT_SWAP_XY | ORIENT_FLIP_X);
    // Turning the monitor must leave the text at the same place as seen by the player.
    EXPECT_EQ(find("type OK"), upright);

    run_options.ror = false;
    game.flags |= ORIENT_SWAP_XY | ORIENT_FLIP_Y;
    launch();
    // The game's own swap makes the picture 224 wide, and the text is laid out for that width.
    EXPECT_EQ(Machine->ui_width, 224);
    EXPECT_TRUE(shows("type OK"));
    EXPECT_EQ(Machine->orientation, ORIENT_SWAP_XY | ORIENT_FLIP_Y);
}

}  // namespace
}  // namespace qova
