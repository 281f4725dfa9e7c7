/*
 * Fills the scaling table and selects its end rows: 256 keeps a component unchanged, and 0 removes
 * it.
 */
#include "video/alpha.h"

namespace qova {

void build_alpha_tables() {
    for (size_t level = 0; level < alpha_tables.size(); ++level) {
        AlphaRow& row = alpha_tables[level];
        // Level 128 takes 200 to 100.
        for (size_t value = 0; value < row.size(); ++value) row[value] = static_cast<u8>(level * value >> 8);
    }
    alpha_src_table = &alpha_tables.back();
    alpha_dst_table = &alpha_tables.front();
}

}  // namespace qova
