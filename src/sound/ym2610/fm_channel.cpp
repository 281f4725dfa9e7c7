// The FM sample loop, compiled once for each algorithm.
#include "sound/ym2610/fm_channel.h"

#include <algorithm>

namespace qova {
namespace {

// Where an operator's output goes.
constexpr int to_op2 = 1;
constexpr int to_op3 = 2;
constexpr int to_op4 = 4;
constexpr int to_out = 8;

// Operator 4 always goes to the output.
struct Wiring {
    int op1, op2, op3;
};

// "a > b" means that a modulates b.
constexpr Wiring algorithms[8] = {
    {to_op2, to_op3, to_op4},                    // 1 > 2 > 3 > 4
    {to_op3, to_op3, to_op4},                    // (1 + 2) > 3 > 4
    {to_op4, to_op3, to_op4},                    // (1 + (2 > 3)) > 4
    {to_op2, to_op4, to_op4},                    // ((1 > 2) + 3) > 4
    {to_op2, to_out, to_op4},                    // (1 > 2) + (3 > 4)
    {to_op2 | to_op3 | to_op4, to_out, to_out},  // (1 > 2) + (1 > 3) + (1 > 4)
    {to_op2, to_out, to_out},                    // (1 > 2) + 3 + 4
    {to_out, to_out, to_out},                    // 1 + 2 + 3 + 4
};

// An operator at work while the LFO stands still.
class Operator {
public:
    Operator(FmSlot& slot, i32 tremolo, i32 vibrato)
        : slot_(slot),
          attenuation_(slot.tll + (slot.am_on ? tremolo : 0)),
          step_(slot.phase_step + static_cast<u32>(i64{vibrato} * slot.phase_step / 1024)) {}

    // `offset` is the modulation, in positions of the sine.
    i32 next_sample(const FmTables& tables, i32 offset) {
        fm_envelope_step(slot_);
        const u32 position = ((slot_.phase >> 16) + offset) % fm_sine_length;
        const size_t envelope = attenuation_ + (static_cast<u32>(slot_.volume) >> 16);
        slot_.phase += step_;
        return tables.fm_tl_table[tables.fm_sin_table[position] + 8 * envelope];
    }

private:
    FmSlot& slot_;
    u32 attenuation_;
    u32 step_;
};

// The sum of those outputs that are wired to `target`.
template <Wiring wiring, int target>
constexpr i32 input_of(i32 out1, i32 out2 = 0, i32 out3 = 0) {
    return (wiring.op1 & target ? out1 : 0) + (wiring.op2 & target ? out2 : 0) +
           (wiring.op3 & target ? out3 : 0);
}

template <int algorithm>
void render(FmChannel& channel, std::span<const LfoRun> lfo, i32* out) {
    constexpr Wiring wiring = algorithms[algorithm];
    const FmTables& tables = fm_tables();
    auto& history = channel.op1_out;

    for (const LfoRun& run : lfo) {
        const i32 tremolo = (channel.ams * run.lfo_am) >> 16;
        const i32 vibrato = channel.pms * run.lfo_pm / 65536;
        Operator op1(channel.slots[slot_of_operator[0]], tremolo, vibrato);
        Operator op2(channel.slots[slot_of_operator[1]], tremolo, vibrato);
        Operator op3(channel.slots[slot_of_operator[2]], tremolo, vibrato);
        Operator op4(channel.slots[slot_of_operator[3]], tremolo, vibrato);

        for (const i32* const end = out + run.samples; out != end; ++out) {
            // Operator 1 is heard one sample late. Even at feedback 0 a trace of it comes back.
            const i32 feedback = ((history[0] + history[1]) << channel.fb_shift) >> 16;
            const i32 out1 = history[0] = history[1];
            history[1] = op1.next_sample(tables, feedback);

            const i32 out2 = op2.next_sample(tables, input_of<wiring, to_op2>(out1) >> 1);
            const i32 out3 = op3.next_sample(tables, input_of<wiring, to_op3>(out1, out2) >> 1);
            const i32 out4 = op4.next_sample(tables, input_of<wiring, to_op4>(out1, out2, out3) >> 1);
            *out += (input_of<wiring, to_out>(out1, out2, out3) + out4) >> 1;
        }
    }
}

constexpr std::array renderers = {render<0>, render<1>, render<2>, render<3>,
                                  render<4>, render<5>, render<6>, render<7>};

// The phases of such a channel may stand still, since a key-on starts them afresh.
bool has_died_away(const FmChannel& channel) {
    return channel.op1_out[0] == 0 && channel.op1_out[1] == 0 &&
           std::ranges::all_of(channel.slots, [](const FmSlot& slot) { return slot.eg_state == eg_off; });
}

}  // namespace

void fm_calc_channel(FmChannel& channel, std::span<const LfoRun> lfo, std::span<i32> out) {
    if (has_died_away(channel)) return;

    const LfoRun unmodulated[] = {{0, 0, static_cast<u32>(out.size())}};
    if (channel.ams == 0 && channel.pms == 0) lfo = unmodulated;
    renderers[channel.algorithm](channel, lfo, out.data());
}

}  // namespace qova
