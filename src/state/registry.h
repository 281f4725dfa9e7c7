// The save-state registry. At start-up everything that holds emulated state registers its variables
// under a module name, an instance number (0 to 24) and an entry name; a saved state is their
// contents in that order. The variables must stay where they are until state_save_reset.
#pragma once

#include <array>
#include <map>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace qova {

// What is registered: one variable, or an array, vector or span of them.
template <class T>
struct StateData {
    StateData(T& variable) : values(&variable, 1) {}
    template <std::ranges::contiguous_range Range>
    StateData(Range&& range) : values(std::forward<Range>(range)) {}

    std::span<T> values;
};

void state_save_register_int8(std::string_view module, int instance, std::string_view name,
                              StateData<i8> data);
void state_save_register_uint8(std::string_view module, int instance, std::string_view name,
                               StateData<u8> data);
void state_save_register_int16(std::string_view module, int instance, std::string_view name,
                               StateData<i16> data);
void state_save_register_uint16(std::string_view module, int instance, std::string_view name,
                                StateData<u16> data);
void state_save_register_int32(std::string_view module, int instance, std::string_view name,
                               StateData<i32> data);
void state_save_register_uint32(std::string_view module, int instance, std::string_view name,
                                StateData<u32> data);
void state_save_register_double(std::string_view module, int instance, std::string_view name,
                                StateData<double> data);
void state_save_register_int(std::string_view module, int instance, std::string_view name, int& variable);
// Saved as bytes; whatever a file holds there loads as true or false.
void state_save_register_bool(std::string_view module, int instance, std::string_view name,
                              StateData<bool> data);

// The function registered last runs first. Registering one twice in a context is a fatal error.
// A file may hold any value, so a post-load function brings indices back into range.
using StateFunction = void (*)();
void state_save_register_func_presave(StateFunction function);
void state_save_register_func_postload(StateFunction function);

// The context of what is registered, saved or loaded from now on: 0 for the machine, n + 1 for CPU
// n, whose registers are in its core only while it is switched in.
void state_save_set_instance(int context);

// A CRC of every registered name, type and count. A state loads only where it is the same.
u32 state_save_signature();

// Forgets everything that was registered.
void state_save_reset();

// The registry itself, which state/state_file.h walks.

enum StateType : u8 {
    STATE_TYPE_INT8,
    STATE_TYPE_UINT8,
    STATE_TYPE_INT16,
    STATE_TYPE_UINT16,
    STATE_TYPE_INT32,
    STATE_TYPE_UINT32,
    STATE_TYPE_INT,  // little-endian in the file, on every host
    STATE_TYPE_DOUBLE,
};

constexpr std::array<size_t, 8> state_element_sizes = {1, 1, 2, 2, 4, 4, 4, 8};

struct StateEntry {
    StateType type;
    std::span<u8> bytes;
    int context;
    bool holds_bools;
};

struct StateModule {
    static constexpr int instance_count = 25;
    std::array<std::map<std::string, StateEntry>, instance_count> instances;
};

struct StateFuncNode {
    StateFunction function;
    int context;

    bool operator==(const StateFuncNode&) const = default;
};

struct StateRegistry {
    std::map<std::string, StateModule> modules;
    std::vector<StateFuncNode> presave;  // in the order in which they run
    std::vector<StateFuncNode> postload;
    int context = 0;
};

const StateRegistry& state_registry();

}  // namespace qova
