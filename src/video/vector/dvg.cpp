// The digital vector generator. The top four bits of an instruction are its opcode.
#include "base/bits.h"
#include "video/fixed_point.h"
#include "video/vector/display_list.h"
#include "video/vector/vector_display.h"

namespace qova {
namespace {

// Opcodes 0 to 9 draw a vector, and are its scale.
enum Opcode { labs = 10, halt, jsrl, rtsl, jmpl, svec };

constexpr int full_scale = 9;
constexpr u32 beam_colour = 1;

int with_sign(u32 magnitude, bool negative) {
    return negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

// Gives an intensity for z from 0 to 15. Opaque lines go up to full brightness, 1 becoming 31 and
// 15 becoming 255, while translucent ones stop at 180. Zero stays zero in both, as it only moves
// the beam.
int intensity_of(u32 z) {
    if (vecdisp_translucency()) return z * 12;
    return z == 0 ? 0 : z << 4 | 0x0f;
}

class DigitalGenerator {
public:
    explicit DigitalGenerator(const VectorBoard& board) : board_(board), list_(board) {}

    i64 run() {
        vecdisp_clear_list();
        while (const std::optional<u16> word = list_.fetch()) execute(*word);
        return run_length_;
    }

private:
    void execute(u16 word) {
        switch (word >> 12) {
        case halt: return list_.halt();
        case jsrl: return list_.call(bits(word, 0, 12));
        case rtsl: return list_.return_from_call();
        case jmpl: return list_.jump(bits(word, 0, 12));
        case svec: return short_vector(word);
        default:
            // The remaining opcodes take a second word. When it cannot be fetched the list has
            // already halted, so nothing is drawn and the loop in run() ends.
            if (const std::optional<u16> second = list_.fetch()) execute_long(word, *second);
        }
    }

    void execute_long(u16 word, u16 second) {
        if (word >> 12 == labs) {
            x_ = (sign_extend(second, 12) - board_.area.min_x) << fixed_shift;
            // Y counts upwards in the list and downwards on the screen, so it is taken from the
            // bottom edge; draw() subtracts for the same reason.
            y_ = (board_.area.max_y - sign_extend(word, 12)) << fixed_shift;
            global_scale_ = second >> 12;
        } else {
            draw(with_sign(bits(second, 0, 10), bit(second, 10)), with_sign(bits(word, 0, 10), bit(word, 10)),
                 word >> 12, second >> 12);
        }
    }

    void short_vector(u16 word) {
        // Two bits give each axis a length of 0, 256, 512 or 768, and the scale is 2 to 5. At
        // scale 2 with a global scale of 0, 256 is shifted right by 7 and moves the beam 2 pixels.
        draw(with_sign(bits(word, 0, 2) << 8, bit(word, 2)), with_sign(bits(word, 8, 2) << 8, bit(word, 10)),
             2 + bit(word, 11) + 2 * bit(word, 3), bits(word, 4, 4));
    }

    // Each step of scale below the full one halves the vector. Sums above it give the smallest of all.
    void draw(int dx, int dy, int local_scale, u32 z) {
        // Global 8 and local 9 make 17, which wraps to 1 and shifts by 8; 4 and 9 make 13, which
        // is above full scale and shifts by 10.
        const int sum = (global_scale_ + local_scale) % 16;
        const int scale = sum > full_scale ? -1 : sum;
        x_ += (dx << fixed_shift) >> (full_scale - scale);
        y_ -= (dy << fixed_shift) >> (full_scale - scale);
        // A scale of -1 takes a step off, so the total can fall below zero; go() raises it to zero
        // for the timer.
        run_length_ += scale;
        vecdisp_add_point(static_cast<i32>(x_), static_cast<i32>(y_), board_.colour(beam_colour),
                          intensity_of(z));
    }

    const VectorBoard& board_;
    DisplayList list_;
    int global_scale_ = 0;
    u32 x_ = 0;
    u32 y_ = 0;
    i64 run_length_ = 1;
};

}  // namespace

i64 vecgen_run_dvg(const VectorBoard& board) {
    return DigitalGenerator(board).run();
}

}  // namespace qova
