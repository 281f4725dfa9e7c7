// A phoneme speech chip, played from recordings of its 64 phonemes: the sample set "votrax".
#pragma once

#include "base/types.h"

namespace qova {

// Speaks through a mixer channel that the board has claimed. Without the samples it stays silent.
void votrax_start(int channel);
void votrax_stop();

// The phoneme is in bits 0-5, the intonation above them.
void votrax_write(u8 data);

// True while it speaks.
bool votrax_status();

}  // namespace qova
