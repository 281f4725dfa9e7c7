#include "state/state_file.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/bits.h"
#include "base/message.h"
#include "state/registry.h"

namespace qova {
namespace {

constexpr std::string_view magic = "QOVASAVE";
constexpr u8 version = 1;

constexpr size_t version_offset = 8;
constexpr size_t flags_offset = 9;
constexpr size_t name_offset = 10;
constexpr size_t longest_name = 9;  // the field ends with a zero
constexpr size_t signature_offset = 20;
constexpr size_t header_size = 24;

constexpr u8 flag_sound_off = 0x01;
constexpr u8 flag_big_endian = 0x02;

// The file's contents, from begin to finish.
std::vector<u8> image;

// Calls `visit` with every entry and its offset in the file, and returns the file's size.
template <class Visitor>
size_t for_each_entry(Visitor visit) {
    size_t offset = header_size;
    for (const auto& [module_name, module] : state_registry().modules) {
        for (const auto& instance : module.instances) {
            for (const auto& [name, entry] : instance) {
                visit(entry, offset);
                offset += entry.bytes.size();
            }
        }
    }
    return offset;
}

size_t state_size() {
    return for_each_entry([](const StateEntry&, size_t) {});
}

// Calls `visit` with every entry of the current context and its bytes in the image.
void for_each_entry_in_context(void (*visit)(const StateEntry&, std::span<u8>)) {
    for_each_entry([&](const StateEntry& entry, size_t offset) {
        if (entry.context != state_registry().context) return;
        visit(entry, std::span(image).subspan(offset, entry.bytes.size()));
    });
}

void run_functions(const std::vector<StateFuncNode>& list) {
    for (const StateFuncNode& node : list) {
        if (node.context == state_registry().context) node.function();
    }
}

// Turns the entry's bytes in the image from the file's byte order to the host's, or back.
void convert_byte_order(const StateEntry& entry, std::span<u8> stored) {
    const bool big_endian = entry.type != STATE_TYPE_INT && (image[flags_offset] & flag_big_endian);
    if (big_endian == host_is_little_endian) reverse_words(stored, state_element_sizes[entry.type]);
}

void save_entry(const StateEntry& entry, std::span<u8> stored) {
    std::ranges::copy(entry.bytes, stored.begin());
    convert_byte_order(entry, stored);
}

void load_entry(const StateEntry& entry, std::span<u8> stored) {
    convert_byte_order(entry, stored);
    if (entry.holds_bools) {
        for (u8& byte : stored) byte = byte != 0;
    }
    std::ranges::copy(stored, entry.bytes.begin());
}

// The name in the header, which need not end within its field.
std::string saved_game_name() {
    const auto field = std::span(image).subspan(name_offset, signature_offset - name_offset);
    return {field.begin(), std::ranges::find(field, 0)};
}

// `length` bytes of the image came from the file.
bool accept_image(size_t length, std::string_view game_name) {
    if (!std::equal(magic.begin(), magic.end(), image.begin())) {
        ui_show_message("Error: This is not a qova save file");
        return false;
    }
    const bool has_header = length >= header_size;
    if (has_header && image[version_offset] != version) {
        ui_show_message("Error: Wrong version in save file (%d, 1 expected)", image[version_offset]);
        return false;
    }
    const u32 signature = load_le<u32>(&image[signature_offset]);
    if (has_header && signature != state_save_signature()) {
        ui_show_message("Error: Incompatible save file (signature %08x, expected %08x)", signature,
                        state_save_signature());
        return false;
    }
    // The registry is the same for every cartridge of a board, and another game's RAM would crash this one.
    const std::string expected_name(game_name.substr(0, longest_name));
    if (has_header && saved_game_name() != expected_name) {
        ui_show_message("Error: Incompatible save file (game %s, expected %s)", saved_game_name().c_str(),
                        expected_name.c_str());
        return false;
    }
    if (length < image.size()) {
        ui_show_message("Error: Save file is too short (%zu bytes, %zu expected)", length, image.size());
        return false;
    }
    return true;
}

void warn_of_sound_mismatch(bool sound_on) {
    const bool saved_with_sound = !(image[flags_offset] & flag_sound_off);
    if (saved_with_sound == sound_on) return;
    ui_show_message("Warning: Game was saved with sound %s, but sound is %s.  Result may be interesting.",
                    saved_with_sound ? "on" : "off", sound_on ? "on" : "off");
}

}  // namespace

void state_save_save_begin() {
    image.assign(state_size(), 0);
    if (!host_is_little_endian) image[flags_offset] = flag_big_endian;
}

void state_save_save_continue() {
    run_functions(state_registry().presave);
    for_each_entry_in_context(save_entry);
}

void state_save_save_finish(FakeFileHandle& file, std::string_view game_name, bool sound_on) {
    std::ranges::copy(magic, image.begin());
    image[version_offset] = version;
    if (!sound_on) image[flags_offset] |= flag_sound_off;
    std::ranges::copy(game_name.substr(0, longest_name), &image[name_offset]);
    store_le<u32>(&image[signature_offset], state_save_signature());
    osd_file_write(file, std::exchange(image, {}));
}

bool state_save_load_begin(FakeFileHandle& file, std::string_view game_name, bool sound_on) {
    image.assign(state_size(), 0);
    if (!accept_image(osd_file_read(file, image), game_name)) {
        state_save_load_finish();
        return false;
    }
    warn_of_sound_mismatch(sound_on);
    return true;
}

void state_save_load_continue() {
    for_each_entry_in_context(load_entry);
    run_functions(state_registry().postload);
}

void state_save_load_finish() {
    image = std::vector<u8>();
}

}  // namespace qova
