/*
 * Keeps the list of variables that make up a save state, and of the functions to run before saving
 * and after loading. Registration stores views of the live variables, not copies, and tags them
 * with the context in force at that moment, so the context must be set beforehand. Entries lie in
 * maps sorted by name, which makes their order independent of the order of registration, while
 * functions are kept newest first. The signature is computed from the same sorted maps, and a
 * reader outside gets the whole registry as a const reference.
 */
#include "state/registry.h"

#include <algorithm>
#include <cstdint>

#include "base/bits.h"
#include "base/log.h"
#include "files/disk.h"

namespace qova {
namespace {

StateRegistry registry;

// A module comes into being the first time its name is asked for, so nobody has to declare one.
StateModule& state_save_find_module(const std::string& name) {
    return registry.modules[name];
}

// The typed registration functions below all end here. An instance such as -1 or 25 is fatal, as
// it would index outside the module's array.
template <class T>
void register_entry(std::string_view module_name, int instance, std::string_view entry_name, StateType type,
                    StateData<T> data) {
    const std::string module(module_name);
    const std::string name(entry_name);
    if (instance < 0 || instance >= StateModule::instance_count) {
        fatal_error("Save state instance out of range (%s, %d, %s)\n", module.c_str(), instance,
                    name.c_str());
    }
    // Bools are registered with the type of a byte, so holds_bools is the only trace of them by
    // which a loader can tell that a value has to become true or false.
    const StateEntry entry{
        .type = type,
        .bytes = view_as_bytes(data.values),
        .context = registry.context,
        .holds_bools = std::is_same_v<T, bool>,
    };
    // On a duplicate, emplace leaves the first entry in place. The second variable is then neither
    // saved nor loaded, and only the log tells of it.
    if (!state_save_find_module(module).instances[instance].emplace(name, entry).second) {
        error_log_printf("Duplicate save state registration entry (%s, %d, %s)\n", module.c_str(), instance,
                         name.c_str());
    }
}

void register_function(std::vector<StateFuncNode>& list, StateFunction function) {
    const StateFuncNode node{function, registry.context};
    // The context is part of the comparison, so the same function may be registered for context 0
    // and again for context 1.
    if (std::ranges::find(list, node) != list.end()) {
        fatal_error("Duplicate save state function (%d, 0x%zx)\n", registry.context,
                    reinterpret_cast<std::uintptr_t>(function));
    }
    // Inserting at the front makes the list the running order: after A and then B are registered,
    // B runs first.
    list.insert(list.begin(), node);
}

// The closing zero keeps neighbouring names apart; without it "ab", "c" and "a", "bc" would give
// the same bytes.
void append_name(std::vector<u8>& bytes, const std::string& name) {
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
}

// Writes the type and then the number of elements, not bytes, in little-endian order. An array of
// 512 bytes of type uint8 gives 1, 0, 2, 0, 0. Neither the context nor holds_bools is included, so
// turning a u8 into a bool leaves the signature as it was.
void append_description(std::vector<u8>& bytes, const StateEntry& entry) {
    std::array<u8, 5> description = {entry.type};
    const size_t count = entry.bytes.size() / state_element_sizes[entry.type];
    store_le<u32>(&description[1], static_cast<u32>(count));
    bytes.insert(bytes.end(), description.begin(), description.end());
}

}  // namespace

void state_save_register_int8(std::string_view module, int instance, std::string_view name,
                              StateData<i8> data) {
    register_entry(module, instance, name, STATE_TYPE_INT8, data);
}

void state_save_register_uint8(std::string_view module, int instance, std::string_view name,
                               StateData<u8> data) {
    register_entry(module, instance, name, STATE_TYPE_UINT8, data);
}

void state_save_register_int16(std::string_view module, int instance, std::string_view name,
                               StateData<i16> data) {
    register_entry(module, instance, name, STATE_TYPE_INT16, data);
}

void state_save_register_uint16(std::string_view module, int instance, std::string_view name,
                                StateData<u16> data) {
    register_entry(module, instance, name, STATE_TYPE_UINT16, data);
}

void state_save_register_int32(std::string_view module, int instance, std::string_view name,
                               StateData<i32> data) {
    register_entry(module, instance, name, STATE_TYPE_INT32, data);
}

void state_save_register_uint32(std::string_view module, int instance, std::string_view name,
                                StateData<u32> data) {
    register_entry(module, instance, name, STATE_TYPE_UINT32, data);
}

void state_save_register_double(std::string_view module, int instance, std::string_view name,
                                StateData<double> data) {
    register_entry(module, instance, name, STATE_TYPE_DOUBLE, data);
}

void state_save_register_bool(std::string_view module, int instance, std::string_view name,
                              StateData<bool> data) {
    register_entry(module, instance, name, STATE_TYPE_UINT8, data);
}

void state_save_register_int(std::string_view module, int instance, std::string_view name, int& variable) {
    // The template argument is spelled out because T cannot be deduced through the conversion from
    // int to StateData<int>.
    register_entry<int>(module, instance, name, STATE_TYPE_INT, variable);
}

void state_save_register_func_presave(StateFunction function) {
    register_function(registry.presave, function);
}

void state_save_register_func_postload(StateFunction function) {
    register_function(registry.postload, function);
}

void state_save_set_instance(int context) {
    registry.context = context;
}

u32 state_save_signature() {
    std::vector<u8> bytes;
    for (const auto& [module_name, module] : registry.modules) {
        append_name(bytes, module_name);
        for (u8 instance = 0; instance < StateModule::instance_count; ++instance) {
            // The instance number goes in even where nothing is registered under it, so moving an
            // entry from instance 0 to 1 changes the signature.
            bytes.push_back(instance);
            for (const auto& [name, entry] : module.instances[instance]) {
                append_name(bytes, name);
                append_description(bytes, entry);
            }
        }
    }
    return crc32_of(bytes);
}

void state_save_reset() {
    // This also puts the context back to 0, the machine's.
    registry = {};
}

const StateRegistry& state_registry() {
    return registry;
}

}  // namespace qova
