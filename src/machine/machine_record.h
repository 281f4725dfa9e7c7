// The static description of a board: its processors, its screen, its sound chips and the driver's entry
// points. A function that a board does not need is null.
#pragma once

#include <array>
#include <span>

#include "base/types.h"
#include "machine/address_map.h"
#include "machine/bitmap.h"
#include "machine/graphics_element.h"
#include "osd/display.h"

namespace qova {

struct FakeFileHandle;

constexpr int max_cpus = 8;
constexpr int max_sound_chips = 5;

// The rows of cpu_interface_table.
constexpr u32 CPU_DUMMY = 0;
constexpr u32 CPU_Z80 = 1;
constexpr u32 CPU_M68000 = 2;

constexpr u32 CPUFLAG_16BIT_PORTS = 0x4000;
constexpr u32 CPUFLAG_AUDIO = 0x8000;  // held suspended while sound is off

struct DeclaredCpu {
    u32 cpu_type = CPU_DUMMY;  // with CPUFLAG_ bits; the first dummy ends the list
    int cpu_clock = 0;         // Hz

    AddressMap<MemoryReadRange> memory_read;
    AddressMap<MemoryWriteRange> memory_write;
    AddressMap<PortReadRange> port_read;
    AddressMap<PortWriteRange> port_write;

    // Interrupt functions give an interrupt code.
    int (*vblank_interrupt)() = nullptr;
    int vblank_interrupts_per_frame = 0;
    int (*timed_interrupt)() = nullptr;
    int timed_interrupts_per_second = 0;  // from 50,000 up, a period in nanoseconds
    const void* reset_param = nullptr;    // for the core's reset

    constexpr u32 type_index() const { return cpu_type & 0xff; }
};

// The rows of sound_chip_table.
constexpr int SOUND_NONE = 0;
constexpr int SOUND_AY8910 = 1;
constexpr int SOUND_YM2610 = 2;

struct DeclaredSoundChip {
    int sound_type = SOUND_NONE;            // the first SOUND_NONE ends the list
    const void* sound_interface = nullptr;  // the chip's own configuration record
};

constexpr u32 VIDEO_VECTOR_SCREEN = 0x0001;
constexpr u32 VIDEO_DIRTY_TRACKING = 0x0002;       // drawing reports the cells it changes
constexpr u32 VIDEO_NEEDS_6BITS_PER_GUN = 0x0008;  // direct colour at 32 bits, not 15
constexpr u32 VIDEO_UPDATE_AFTER_VBLANK = 0x0010;
constexpr u32 VIDEO_TALL_PIXELS = 0x0020;  // twice as high as wide
constexpr u32 VIDEO_WIDE_PIXELS = 0x0040;  // twice as wide as high
constexpr u32 VIDEO_SPRITERAM_BUFFERED = 0x0100;
constexpr u32 VIDEO_RGB_DIRECT = 0x0200;  // pens are colour values
constexpr u32 VIDEO_SHADOW_PENS = 0x0400;
constexpr u32 VIDEO_HIGHLIGHT_PENS = 0x0800;

constexpr u32 SOUND_SUPPORTS_STEREO = 0x0001;

struct MachineRecord {
    std::array<DeclaredCpu, max_cpus> cpu{};
    float frames_per_second = 0;
    int vblank_duration = 0;  // microseconds
    int cpu_slices_per_frame = 0;
    void (*machine_init)() = nullptr;  // at every reset

    int screen_width = 0;
    int screen_height = 0;
    ClipRect visible_area;
    std::span<const DecodeEntry> gfx_decode;
    int color_count = 0;
    int color_table_len = 0;  // 0 when pens are used directly
    void (*palette_init)(std::span<Rgb> palette, std::span<u16> colortable,
                         std::span<const u8> proms) = nullptr;

    u32 video_attributes = 0;
    void (*video_eof)() = nullptr;
    bool (*video_start)() = nullptr;
    void (*video_stop)() = nullptr;
    void (*video_update)(PixelBitmap& bitmap, bool full_refresh) = nullptr;

    u32 sound_attributes = 0;
    std::array<DeclaredSoundChip, max_sound_chips> sound{};

    // Loads or saves the battery-backed memory. There is no file to load before the first save.
    void (*nvram_handler)(FakeFileHandle* file, bool write) = nullptr;

    // Saves what the board keeps in files of its own. Called after the battery-backed memory is saved, and
    // also when that failed.
    void (*save_media)() = nullptr;

    constexpr std::span<const DeclaredCpu> cpus() const {
        size_t count = 0;
        while (count < cpu.size() && cpu[count].type_index() != CPU_DUMMY) ++count;
        return {cpu.data(), count};
    }

    constexpr std::span<const DeclaredSoundChip> sound_chips() const {
        size_t count = 0;
        while (count < sound.size() && sound[count].sound_type != SOUND_NONE) ++count;
        return {sound.data(), count};
    }
};

}  // namespace qova
