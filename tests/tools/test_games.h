// The small game list that stands in for the real one in these tests.
#pragma once

#include "machine/game_record.h"

namespace qova {

// "bios" is the parent of "ace" and "bolt"; "acej" is a clone of "ace". "bolt" is laid out from its files.
extern const GameRecord ace, acej, bolt;

}  // namespace qova
