// Pen modes: which pixels of a source are left out, and how the others become pens.
#pragma once

namespace qova {

// A drawing call's `pen` argument is read as its mode says. The plain modes take pens from the element's
// colour table; the raw ones add the pixel's value to the call's colour.
enum PenMode : int {
    PEN_MODE_OPAQUE,
    PEN_MODE_OPAQUE_RAW,
    PEN_MODE_TRANSPARENT_PEN,  // `pen` is the pixel value to leave out
    PEN_MODE_TRANSPARENT_PEN_RAW,
    PEN_MODE_TRANSPARENT_MASK,  // `pen` has a bit for each value to leave out
    PEN_MODE_TRANSPARENT_MASK_RAW,
    PEN_MODE_TRANSPARENT_COLOR,  // `pen` is the palette colour to leave out
    PEN_MODE_DRAW_TABLE,         // `pen` is left out, and pen_drawmode_table decides for the other values
    PEN_MODE_DRAW_TABLE_RAW,
    PEN_MODE_OR,         // bitmap copies only
    PEN_MODE_OR_RAW,     // `pen` is left out, and the rest is ORed into the destination
    PEN_MODE_ALPHA_PEN,  // bits 0-7 of `pen` are the value to leave out, bits 8-15 the one to blend
    PEN_MODE_ALPHA,      // `pen` is left out, and the rest is blended
};

constexpr bool is_raw_mode(PenMode mode) {
    return mode == PEN_MODE_OPAQUE_RAW || mode == PEN_MODE_TRANSPARENT_PEN_RAW ||
           mode == PEN_MODE_TRANSPARENT_MASK_RAW || mode == PEN_MODE_DRAW_TABLE_RAW ||
           mode == PEN_MODE_OR_RAW;
}

constexpr bool is_alpha_mode(PenMode mode) {
    return mode == PEN_MODE_ALPHA_PEN || mode == PEN_MODE_ALPHA;
}

}  // namespace qova
