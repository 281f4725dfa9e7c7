// What the two vector generators share: their view of the board, and the program counter with its stack.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "base/types.h"
#include "machine/geometry.h"
#include "video/vector/vector_generator.h"

namespace qova {

constexpr size_t vector_bank_size = 0x2000;

struct VectorBoard {
    VectorGameType type = vecgen_digital;
    std::array<std::span<const u8>, 2> banks;
    ClipRect area;                 // the visible area at the start
    std::array<u8, 16> colours{};  // bit 0 is blue, bit 1 green, bit 2 red

    // Nothing outside the memory.
    std::optional<u16> word_at(u32 address) const;
    u32 colour(u32 index) const;

    // The banked board pages its ROM into the upper bank.
    void select_rom_page(u32 page);
};

class DisplayList {
public:
    explicit DisplayList(const VectorBoard& board) : board_(board) {}

    // Nothing once the run is over. A fetch outside the memory ends it, and so does a list that never halts.
    std::optional<u16> fetch();

    void halt() { running_ = false; }
    void jump(u32 address) { pc_ = address; }
    void call(u32 address);
    void return_from_call();

private:
    static constexpr int max_fetches = 100'000;

    const VectorBoard& board_;
    bool running_ = true;
    int fetches_ = 0;
    u32 pc_ = 0;
    std::array<u32, 8> stack_{};
    size_t sp_ = 0;
};

// Each runs the list from address 0 into the vector display, and gives the time it takes in its own steps.
i64 vecgen_run_dvg(const VectorBoard& board);
i64 vecgen_run_avg(VectorBoard& board);

}  // namespace qova
