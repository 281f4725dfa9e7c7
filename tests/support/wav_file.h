// Makes WAV files.
#pragma once

#include <algorithm>
#include <iterator>

#include "base/bits.h"
#include "support/temp_directory.h"

namespace qova {

struct WavFormat {
    u16 tag = 1;
    u16 channels = 1;
    u32 rate = 8000;
    u16 bits = 8;
};

inline Bytes riff_chunk(std::string_view id, const Bytes& body) {
    Bytes chunk = bytes_of(id);
    chunk.resize(8 + body.size() + body.size() % 2);
    store_le<u32>(&chunk[4], body.size());
    std::ranges::copy(body, chunk.begin() + 8);
    return chunk;
}

// A chunk of odd length, which readers are to skip, comes before the format and before the data.
inline Bytes wav_file(const Bytes& data, const WavFormat& format = {}) {
    Bytes fields(16);
    store_le<u16>(&fields[0], format.tag);
    store_le<u16>(&fields[2], format.channels);
    store_le<u32>(&fields[4], format.rate);
    store_le<u16>(&fields[14], format.bits);

    const Bytes note = riff_chunk("note", {1, 2, 3});
    Bytes body = bytes_of("WAVE");
    for (const Bytes& chunk : {note, riff_chunk("fmt ", fields), note, riff_chunk("data", data)}) {
        std::ranges::copy(chunk, std::back_inserter(body));
    }
    return riff_chunk("RIFF", body);
}

}  // namespace qova
