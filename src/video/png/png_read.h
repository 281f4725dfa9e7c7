// Reads PNG files, which come from outside and are not trusted. Whatever is refused has its reason logged.
#pragma once

#include <optional>

#include "files/file.h"
#include "video/png/png_info.h"

namespace qova {

// The header and the pixels of an image that is not interlaced. Every index of a palette image is in range.
std::optional<PngInfo> png_read_file(FakeFileHandle& file);

// The header and `screen_rect` of a file that has a "Screen" text of four numbers.
std::optional<PngInfo> png_read_info(FakeFileHandle& file);

// The steps of png_read_file.
[[nodiscard]] bool png_verify_signature(FakeFileHandle& file);
[[nodiscard]] bool png_inflate_image(PngInfo& png);
[[nodiscard]] bool png_unfilter(PngInfo& png);

}  // namespace qova
