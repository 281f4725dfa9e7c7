/*
 * Keeps the backdrop and overlay that a driver loads and composes them with the game's picture.
 * Each load builds a piece and installs it in its slot, which also creates the shared output
 * bitmap at the first success. artwork_draw then works from the slots until artwork_free empties
 * them.
 */
#include "video/artwork/artwork.h"

#include "machine/machine.h"
#include "video/artwork/artwork_file.h"
#include "video/artwork/compose.h"
#include "video/copy_bitmap.h"

namespace qova {
namespace {

void install(std::unique_ptr<ArtworkPiece>& slot, std::unique_ptr<ArtworkPiece> piece) {
    // A failed load leaves the slot as it was.
    if (!piece) return;
    slot = std::move(piece);
    const PixelBitmap& screen = *Machine->scrbitmap;
    if (!artwork_bitmap) {
        artwork_bitmap = std::make_unique<PixelBitmap>(screen.width, screen.height, screen.depth);
    }
}

void install_overlay(std::unique_ptr<ArtworkPiece> piece) {
    // Has to come before the move, which leaves this pointer null.
    if (piece) overlay_precompute(*piece);
    install(artwork_overlay, std::move(piece));
}

}  // namespace

void backdrop_load(std::string_view name, int cube_base) {
    install(artwork_backdrop, artwork_load_screen_size(name, cube_base));
}

void overlay_load(std::string_view name, int cube_base) {
    install_overlay(artwork_load_screen_size(name, cube_base));
}

void overlay_create_from_table(std::span<const OverlayEntry> table, int cube_base) {
    auto piece = std::make_unique<ArtworkPiece>(Machine->scrbitmap->width, Machine->scrbitmap->height);
    overlay_paint_table(*piece, table);
    if (artwork_assign_pens(*piece, cube_base)) install_overlay(std::move(piece));
}

void artwork_draw(PixelBitmap& dest, const PixelBitmap& screen) {
    if (artwork_backdrop) {
        artwork_draw_backdrop(dest, screen, *artwork_backdrop);
    } else if (!overlays_work_on(screen)) {
        // Reached only without a backdrop and where overlays do not work; elsewhere the steps
        // around it fill dest.
        copybitmap(dest, screen, false, false, 0, 0, nullptr, PEN_MODE_OPAQUE, 0);
    }
    if (artwork_overlay) artwork_draw_overlay(dest, screen, *artwork_overlay);
}

void artwork_free() {
    artwork_bitmap.reset();
    artwork_backdrop.reset();
    artwork_overlay.reset();
}

}  // namespace qova
