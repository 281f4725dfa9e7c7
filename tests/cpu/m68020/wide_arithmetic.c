// C that makes a compiler use what is new in the 68020: bit fields, long multiplication and division,
// scaled and memory-indirect indices. A test compares its checksum with the host's, so it is written to
// compile as C++ too.
#include <stdint.h>

// Packing lets fields run on across 32-bit units: 3 + 13 + 5 puts serial at bits 21 to 51 and
// level at bits 52 to 58, across a byte boundary.
struct __attribute__((packed)) Record {
    uint32_t kind : 3;
    int32_t offset : 13;
    uint32_t flags : 5;
    uint32_t serial : 31;  // spans five bytes
    int32_t level : 7;
};

struct Colour {
    uint32_t red : 11, green : 11, blue : 10;
};

// An enumerator is a constant expression in C as well as C++, so it can size arrays at file scope.
enum { table_size = 16 };

static struct Record records[table_size];
static struct Colour colours[table_size];
static uint16_t words[table_size];
static uint32_t longs[table_size];
static uint64_t quads[table_size];
static uint32_t* rows[table_size];
// Neither this nor the tables are reset by run, so a second call continues from where the first
// ended and gives a different checksum.
static uint32_t random_state;

static uint32_t next_random(void) {
    random_state = random_state * 1664525u + 1013904223u;
    // Multiplier and increment are both odd, so the lowest bit of the state merely alternates.
    // Folding in high bits hides that from the modulo and parity uses below.
    return random_state ^ random_state >> 15;
}

// Of any magnitude, and never 0 or -1.
static uint32_t next_divisor(void) {
    const uint32_t value = next_random();
    // Forcing the low two bits to 10 turns 0 into 2 and -1 into -2, which rules out division by
    // zero and the overflow of INT32_MIN / -1.
    return ((uint32_t)((int32_t)value >> (next_random() & 31)) & ~3u) | 2;
}

static uint32_t mixed(uint32_t checksum, uint64_t value) {
    // Tripling the high half keeps equal halves from cancelling: for a 64-bit -1 the term is
    // ffffffff ^ fffffffd, or 2, not 0.
    return (checksum << 5 | checksum >> 27) + ((uint32_t)value ^ (uint32_t)(value >> 32) * 3);
}

__attribute__((noinline)) static uint32_t use_bit_fields(struct Record* record, uint32_t value) {
    // Reads what an earlier round stored, before the fields are overwritten.
    const uint32_t before = record->serial + (uint32_t)(record->offset * record->level) + record->flags;
    record->kind ^= 7;
    // The arithmetic shift leaves 13 signed bits, exactly the width of the field.
    record->offset = (int32_t)value >> 19;
    record->flags = value & 1 ? 31 : 0;
    record->serial = value >> 1;
    record->level = (int32_t)(value << 8) >> 25;
    // The count of leading zeros is undefined for 0, hence the lowest bit is set first.
    return before + record->kind + (uint32_t)__builtin_clz(value | 1) + (value >> 9 & 0x7ff);
}

static uint32_t multiply_and_divide(uint32_t checksum) {
    const uint32_t a = next_random();
    const uint32_t b = next_divisor();
    const uint64_t wide = (uint64_t)a << 32 | next_random();
    checksum = mixed(checksum, (uint64_t)a * b);
    checksum = mixed(checksum, (uint64_t)((int64_t)(int32_t)a * (int32_t)b));
    checksum = mixed(checksum, a / b + 7 * (a % b));
    checksum = mixed(checksum, (uint32_t)((int32_t)a / (int32_t)b) + 7 * (uint32_t)((int32_t)a % (int32_t)b));
    checksum = mixed(checksum, wide * (wide >> 7));
    checksum = mixed(checksum, wide / b + wide % ((uint64_t)b << 13));
    return mixed(checksum, (uint64_t)((int64_t)wide / (int32_t)b));
}

__attribute__((noinline)) static uint64_t use_tables(uint32_t i, uint32_t j, uint32_t value) {
    // The indices may be equal, so the order of these statements counts: the load through rows[i]
    // below then sees the longword just changed.
    rows[i] = &longs[j];
    words[j] += (uint16_t)value;
    longs[i] += (uint32_t)(int8_t)value;
    // The mask keeps the shift below 64, where it is defined.
    quads[j] += (uint64_t)*rows[i] << (value & 63);
    colours[i].green = value & 0x7ff;
    colours[j].red = colours[i].blue ^ colours[j].green;
    return quads[i] + words[i] + longs[j] + colours[i].red;
}

uint32_t run(uint32_t rounds) {
    uint32_t checksum = 0;
    while (rounds-- > 0) {
        const uint32_t value = next_random();
        const uint32_t i = next_random() % table_size;
        checksum = mixed(checksum, use_bit_fields(&records[i], value));
        checksum = mixed(checksum, use_tables(i, next_random() % table_size, value));
        checksum = multiply_and_divide(checksum);
    }
    return checksum;
}
