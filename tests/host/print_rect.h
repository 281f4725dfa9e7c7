// Makes a failed comparison of rectangles readable.
#pragma once

#include <ostream>

#include "host/rect.h"

namespace qova {

inline std::ostream& operator<<(std::ostream& out, Size size) {
    return out << size.width << "x" << size.height;
}

inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.size() << " at " << rect.x << "," << rect.y;
}

}  // namespace qova
