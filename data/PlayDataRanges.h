#pragma once
// The numbers of a save that the game can go on from. A save written by a later version, edited by
// hand or damaged on the way may hold any 32-bit number in any field; the game counts on from them
// (a stage cleared adds one, a reward adds coins), so a value at the edge of an int overflows and a
// negative stage or box level has no meaning. Each field that is out of its range is set to the
// nearest number in it (a worn item the game does not know to the default one), with one warning
// naming the key, and the player goes on as near as possible to where the save was.
#include "data/IngameRule.h"

namespace Project {

class CommonData;

// The highest stage, section and count a save may hold: far past any sitting, far below overflow.
inline constexpr int MAX_SAVED_STAGE_ID = 99999;
inline constexpr int MAX_SAVED_SECTION_ID = 99;
inline constexpr int MAX_SAVED_COINS = IngameRule::COIN_NUMBER_MAX;  // the most the game ever pays up to
inline constexpr int MAX_SAVED_COUNT = 100'000;

// Mends every field of data that is out of range; true when any was.
bool MendPlayDataRanges(CommonData& data);

}  // namespace Project
