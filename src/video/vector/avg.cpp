// The analog vector generator. The top three bits of an instruction are its opcode.
#include <algorithm>
#include <cstdlib>

#include "base/bits.h"
#include "base/log.h"
#include "video/fixed_point.h"
#include "video/vector/display_list.h"
#include "video/vector/vector_display.h"

namespace qova {
namespace {

enum Opcode { vctr, halt, svec, stat_or_scal, cntr, jsrl, rtsl, jmpl };

// This intensity stands for the one that the last STAT set.
constexpr u32 z_from_status = 2;

// The lowest line of the tinted board's top, and the colours of the two parts.
constexpr int tint_line = 0x50;
constexpr u32 top_colour = 4;
constexpr u32 bottom_colour = 2;

// The top of the banked board's clip window, and the first word of a list that it is still writing.
constexpr int window_line = 0x48;
constexpr u16 unfinished_list = 0xafe2;

class AnalogGenerator {
public:
    explicit AnalogGenerator(VectorBoard& board) : board_(board), list_(board) { move_to_center(); }

    i64 run() {
        if (!has_list()) return run_length_;
        vecdisp_clear_list();
        while (const std::optional<u16> word = list_.fetch()) execute(*word);
        return run_length_;
    }

private:
    bool has_list() const {
        if (board_.word_at(0) == 0 && board_.word_at(1) == 0) {
            error_log_printf("VGO with zeroed vector memory\n");
            return false;
        }
        return board_.type != vecgen_banked || board_.word_at(0) != unfinished_list;
    }

    void execute(u16 word) {
        const u32 target = bits(word, 0, 13);
        switch (word >> 13) {
        case vctr: return long_vector(word);
        case halt: return list_.halt();
        case svec: return short_vector(word);
        case stat_or_scal: return bit(word, 12) ? set_scale(word) : set_status(word);
        case cntr: return centre();
        case rtsl: return list_.return_from_call();
        // A list loops by going back to its start, so that is where one frame of it ends.
        case jsrl: return target ? list_.call(target) : list_.halt();
        case jmpl: return target ? list_.jump(target) : list_.halt();
        }
    }

    void long_vector(u16 word) {
        const std::optional<u16> second = list_.fetch();
        if (!second) return;
        const int width = board_.type == vecgen_short_deltas ? 12 : 13;
        move(sign_extend(*second, width), sign_extend(word, width));
        if (board_.type == vecgen_tinted_top && tinted_) {
            colour_ = static_cast<i32>(y_) < tint_line * fixed_one ? top_colour : bottom_colour;
        }
        add_point(bits(*second, 13, 3) * 2);
    }

    void short_vector(u16 word) {
        move(2 * sign_extend(word, 5), 2 * sign_extend(word >> 8, 5));
        add_point(bits(word, 5, 3) * 2);
    }

    void move(int dx, int dy) {
        const int delta_x = scale_ * (mirrored_ ? -dx : dx);
        const int delta_y = scale_ * dy;
        x_ += delta_x;
        y_ -= delta_y;
        run_length_ += std::max(std::abs(delta_x), std::abs(delta_y)) >> fixed_shift;
        if (sparkle_) colour_ = std::rand() % 8;
    }

    void add_point(u32 z) const {
        vecdisp_add_point(static_cast<i32>(x_), static_cast<i32>(y_), board_.colour(colour_),
                          intensity_of(z));
    }

    int intensity_of(u32 z) const {
        if (board_.type == vecgen_big_endian) {
            return std::min(255u, z * status_z_ / (vecdisp_translucency() ? 12 : 8));
        }
        if (z == z_from_status) z = status_z_;
        if (vecdisp_translucency()) return z * 12;
        return z == 0 ? 0 : z << 4 | 0x1f;
    }

    void move_to_center() {
        x_ = (board_.area.min_x + board_.area.max_x) / 2 << fixed_shift;
        y_ = (board_.area.min_y + board_.area.max_y) / 2 << fixed_shift;
    }

    void centre() {
        move_to_center();
        vecdisp_add_point(static_cast<i32>(x_), static_cast<i32>(y_), 0, 0);
    }

    void set_status(u16 word) {
        const bool wide = board_.type == vecgen_big_endian;
        colour_ = wide ? bits(word, 8, 3) : bits(word, 0, 4);
        status_z_ = wide ? bits(word, 0, 8) : bits(word, 4, 4);

        if (board_.type == vecgen_sparkle) {
            sparkle_ = !bit(word, 11);
        } else if (board_.type == vecgen_banked) {
            sparkle_ = bit(word, 11);
            mirrored_ = bit(word, 10);
            board_.select_rom_page(bits(word, 8, 2));
        } else if (board_.type == vecgen_tinted_top) {
            // Colour 0 is the playfield, which must stay out of the top.
            tinted_ = colour_ != 0;
            if (!tinted_) colour_ = bottom_colour;
            clip_below(tinted_ ? board_.area.min_y : tint_line);
        }
    }

    // A linear factor, and a binary one that halves it up to seven times.
    void set_scale(u16 word) {
        scale_ = static_cast<int>((255 - bits(word, 0, 8)) << 8 >> bits(word, 8, 3));
        if (board_.type != vecgen_banked || !bit(word, 11)) return;
        error_log_printf("CLIP %d\n", word & 0x800);
        windowed_ = !windowed_;
        clip_below(windowed_ ? window_line : board_.area.min_y);
    }

    void clip_below(int line) const {
        const ClipRect& area = board_.area;
        vecdisp_add_clip(area.min_x << fixed_shift, line << fixed_shift, area.max_x << fixed_shift,
                         area.max_y << fixed_shift);
    }

    VectorBoard& board_;
    DisplayList list_;
    u32 x_ = 0;
    u32 y_ = 0;
    int scale_ = 0;  // 16.16
    u32 status_z_ = 0;
    u32 colour_ = 0;
    bool sparkle_ = false;
    bool mirrored_ = false;
    bool tinted_ = true;
    bool windowed_ = true;  // so that the first toggle of a run opens the whole screen
    i64 run_length_ = 1;
};

}  // namespace

i64 vecgen_run_avg(VectorBoard& board) {
    return AnalogGenerator(board).run();
}

}  // namespace qova
