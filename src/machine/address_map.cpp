/*
 * Reads and repoints a driver's span through its stored address, with std::visit choosing the
 * overload for its word width, or the empty one when there is no variable.
 */
#include "machine/address_map.h"

#include "base/bits.h"

namespace qova {
namespace {

template <class Word>
std::span<u8> bytes_of(std::span<Word>* variable) {
    return view_as_bytes(*variable);
}

std::span<u8> bytes_of(std::monostate) {
    return {};
}

template <class Word>
void point_at(std::span<Word>* variable, std::span<u8> memory) {
    *variable = view_as<Word>(memory);
}

void point_at(std::monostate, std::span<u8>) {}

}  // namespace

std::span<u8> BaseVariable::bytes() const {
    return std::visit([](auto variable) { return bytes_of(variable); }, variable_);
}

// Const because only the driver's span changes, not the pointer held here.
void BaseVariable::assign(std::span<u8> memory) const {
    std::visit([memory](auto variable) { point_at(variable, memory); }, variable_);
}

}  // namespace qova
