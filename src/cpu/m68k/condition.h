// The condition codes of the 68000 family, and the sixteen tests that Bcc, DBcc, Scc and TRAPcc make
// of them. Each core stores the codes in its own way and converts at the edge.
#pragma once

#include "base/types.h"

namespace qova::m68k {

struct ConditionCodes {
    bool n = false;
    bool z = false;
    bool v = false;
    bool c = false;
};

// The condition code register holds X N Z V C in its low five bits.
constexpr u32 pack_ccr(bool extend, ConditionCodes codes) {
    return extend * 0x10u + codes.n * 0x08u + codes.z * 0x04u + codes.v * 0x02u + codes.c * 0x01u;
}

constexpr bool extend_of_ccr(u32 ccr) {
    return (ccr & 0x10) != 0;
}

constexpr ConditionCodes codes_of_ccr(u32 ccr) {
    return {(ccr & 0x08) != 0, (ccr & 0x04) != 0, (ccr & 0x02) != 0, (ccr & 0x01) != 0};
}

// In the order of bits 11-8 of the opcode.
enum class Condition { t, f, hi, ls, cc, cs, ne, eq, vc, vs, pl, mi, ge, lt, gt, le };

constexpr int condition_count = 16;

constexpr bool holds(Condition condition, ConditionCodes codes) {
    const auto [n, z, v, c] = codes;
    switch (condition) {
    case Condition::t: return true;
    case Condition::f: return false;
    case Condition::hi: return !c && !z;
    case Condition::ls: return c || z;
    case Condition::cc: return !c;
    case Condition::cs: return c;
    case Condition::ne: return !z;
    case Condition::eq: return z;
    case Condition::vc: return !v;
    case Condition::vs: return v;
    case Condition::pl: return !n;
    case Condition::mi: return n;
    case Condition::ge: return n == v;
    case Condition::lt: return n != v;
    case Condition::gt: return !z && n == v;
    case Condition::le: return z || n != v;
    }
    return false;
}

}  // namespace qova::m68k
