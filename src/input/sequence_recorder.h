// Records a new input sequence from what the player presses.
#pragma once

#include "input/sequence.h"

namespace qova {

enum class RecordResult { recording, finished, cancelled };

// Starts a recording. Inputs that are held now count only after they have been released.
void input_seq_record_start();

// Call once a frame. The recording finishes two thirds of a second after the last press; pressing
// a key twice records "not" that key. The codes then replace `seq`, or unless `replace` is set
// join it as an alternative when there is room. A result that makes no sense leaves `seq` empty.
// UI Cancel ends the recording and leaves `seq` alone.
RecordResult input_seq_record(InputSequence& seq, bool replace);

}  // namespace qova
