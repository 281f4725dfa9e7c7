/*
 * Reads a display list word by word and follows its calls. fetch() takes each word through
 * word_at() and moves the program counter on, while call() and return_from_call() move it by way
 * of the stack. Running out of memory, fetches or stack halts the run; from then on fetch() gives
 * nothing, which ends the generator's loop.
 */
#include "video/vector/display_list.h"

#include "base/bits.h"
#include "base/log.h"
#include "base/spans.h"
#include "machine/regions.h"
#include "video/rgb.h"

namespace qova {

std::optional<u16> VectorBoard::word_at(u32 address) const {
    // Addresses count words and banks are 0x2000 bytes long, so address 0x1000 is byte 0x2000, the
    // start of bank 1.
    const size_t bank = 2 * address / vector_bank_size;
    const size_t offset = 2 * address % vector_bank_size;
    if (bank >= banks.size() || offset + 2 > banks[bank].size()) return std::nullopt;
    const u8* bytes = &banks[bank][offset];
    return type == vecgen_big_endian ? load_be<u16>(bytes) : load_le<u16>(bytes);
}

u32 VectorBoard::colour(u32 index) const {
    const u8 guns = colours[index];
    return pack_components<8>(bit(guns, 2) * 0xff, bit(guns, 1) * 0xff, bit(guns, 0) * 0xff);
}

void VectorBoard::select_rom_page(u32 page) {
    constexpr size_t first_page = 0x18000;
    banks[1] = from_offset(get_memory_region(REGION_CPU1), first_page + page * vector_bank_size);
}

std::optional<u16> DisplayList::fetch() {
    if (!running_) return std::nullopt;
    const std::optional<u16> word = ++fetches_ <= max_fetches ? board_.word_at(pc_++) : std::nullopt;
    if (!word) {
        error_log_printf("Vector generator ran away at %04x\n", pc_);
        halt();
    }
    return word;
}

void DisplayList::call(u32 address) {
    // The fetch has already moved pc_ past the call, so the saved address is where the return goes
    // on. The eighth nested call fills the stack and ends the run.
    stack_[sp_] = std::exchange(pc_, address);
    if (++sp_ < stack_.size()) return;
    error_log_printf("\n*** Vector generator stack overflow! ***\n");
    halt();
}

void DisplayList::return_from_call() {
    if (sp_ > 0) return jump(stack_[--sp_]);
    error_log_printf("\n*** Vector generator stack underflow! ***\n");
    halt();
}

}  // namespace qova
