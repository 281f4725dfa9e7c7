// What scrolled bitmaps and tile maps share: a picture cut into bands, each with a scroll value of its own.
#pragma once

#include <span>

namespace qova {

// Where a copy of an endlessly repeating picture begins, between 0 and its size.
constexpr int wrap_scroll(int value, int size) {
    return value < 0 ? size + value % size : value % size;
}

// Neighbouring bands that scroll alike are drawn as one: calls `visit(first pixel, last pixel, value)`.
template <class Visit>
void for_each_scroll_run(std::span<const int> values, int picture_size, Visit visit) {
    const int bands = static_cast<int>(values.size());
    for (int first = 0, end = 0; first < bands; first = end) {
        while (end < bands && values[end] == values[first]) ++end;
        const int band_size = picture_size / bands;
        visit(first * band_size, end * band_size - 1, values[first]);
    }
}

}  // namespace qova
