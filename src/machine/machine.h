// The one record of the running machine. The life cycle fills it; everything else reads it.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "machine/bitmap.h"
#include "machine/game_record.h"
#include "machine/graphics_element.h"
#include "machine/regions.h"
#include "machine/sample_set.h"

namespace qova {

constexpr int max_gfx_elements = 32;

struct MachineState {
    const GameRecord* game_record = nullptr;
    const MachineRecord* machine_record = nullptr;
    std::array<MemoryRegion, max_memory_regions> memory_region;

    int sample_rate = 0;  // 0 while sound is off
    SampleSet samples;

    int screen_depth = 0;  // 15, 16 or 32
    int orientation = 0;
    std::unique_ptr<PixelBitmap> scrbitmap;
    ClipRect visible_area;           // in game coordinates
    ClipRect absolute_visible_area;  // in those of the screen bitmap
    std::array<std::unique_ptr<GraphicsElement>, max_gfx_elements> gfx;

    // Lent by the palette.
    std::span<u32> pens;                 // the pen of each colour
    std::span<u16> game_colortable;      // the colour of each table entry; empty without a table
    std::span<u32> remapped_colortable;  // the pen of each table entry; `pens` without a table

    std::unique_ptr<GraphicsElement> ui_font;
    int ui_font_width = 0;
    int ui_font_height = 0;
    int ui_x = 0;
    int ui_y = 0;
    int ui_width = 0;
    int ui_height = 0;
    int ui_orientation = 0;

    std::unique_ptr<PixelBitmap> debug_bitmap;
    std::span<u32> debug_pens;
    std::span<u32> debug_colortable;
    std::unique_ptr<GraphicsElement> debug_font;
};

inline MachineState machine_state;
inline constexpr MachineState* Machine = &machine_state;

}  // namespace qova
