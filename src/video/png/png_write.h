// Writes bitmaps of the screen's depth as PNG files, or as the frames of an MNG film. A failure is logged,
// and may leave part of an image in the file.
#pragma once

#include <string_view>

#include "files/file.h"
#include "machine/bitmap.h"
#include "video/png/png_info.h"

namespace qova {

// A whole file, with texts that name the program and the game.
[[nodiscard]] bool png_write_snapshot(FakeFileHandle& file, const PixelBitmap& bitmap);

// The text goes into the next image that is written.
void png_add_text(std::string_view keyword, std::string_view text);

[[nodiscard]] bool png_write_signature(FakeFileHandle& file);

// Everything after the signature. An indexed screen of few colours gives a palette image, any other RGB.
[[nodiscard]] bool png_write_bitmap(FakeFileHandle& file, const PixelBitmap& bitmap);

// The steps of png_write_bitmap.
void png_filter_image(PngInfo& png);
[[nodiscard]] bool png_deflate_image(PngInfo& png);
[[nodiscard]] bool png_write_datastream(FakeFileHandle& file, const PngInfo& png);

[[nodiscard]] bool mng_capture_start(FakeFileHandle& file, const PixelBitmap& bitmap);
[[nodiscard]] bool mng_capture_frame(FakeFileHandle& file, const PixelBitmap& bitmap);
[[nodiscard]] bool mng_capture_stop(FakeFileHandle& file);
bool mng_capture_status();

}  // namespace qova
