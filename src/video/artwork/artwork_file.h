// Artwork from PNG files. ".png" is added to a name that lacks it. Nothing is loaded while the option
// `artwork` is off, and the reason for any other failure is logged.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "video/artwork/artwork_image.h"

namespace qova {

// Stretched to this size, which is as stored, like that of the screen bitmap.
std::unique_ptr<ArtworkPiece> artwork_load(std::string_view name, int cube_base, int width, int height);
std::unique_ptr<ArtworkPiece> artwork_load_screen_size(std::string_view name, int cube_base);

// The size of an image, and where its "Screen" text puts the game's picture.
struct ArtworkScreenLocation {
    int width;
    int height;
    std::array<int, 4> screen;
};

std::optional<ArtworkScreenLocation> artwork_read_screen_location(std::string_view name);

}  // namespace qova
