#pragma once
// The bot's score card of whole stages: one report when a stage is cleared, with the coins and the
// present box level the play data holds once its results are booked, the sections lost on the way
// and the game seconds from its first fight.
#include <optional>
#include <string>

#include "tools/autoplay/SectionTracker.h"

namespace Autoplay {

struct StageReport {
  int stage = 0;
  bool cleared = false;
  int coins = 0;
  int boxLevel = 0;
  int losses = 0;  // sections lost and retried
  double seconds = 0.0;

  // "stage 1: cleared, coins 350, box level 1, losses 0, 62.4 s"
  std::string Line() const;
};

// The play data as the score card needs it in one frame.
struct StageSnapshot {
  bool inGame = false;   // an in-game scene is up
  bool playing = false;  // a section is being fought
  int stage = 0;         // the play data's stage
  int coins = 0;
  int boxLevel = 0;
};

class StageTracker {
 public:
  // A report on the frame the play data moves on from the stage being played; nothing otherwise.
  std::optional<StageReport> Update(const StageSnapshot& snapshot, double time);
  void Note(const SectionReport& section);
  int Stage() const { return _stage; }

 private:
  int _stage = 0;  // the stage of the fights since the last report; 0 before the first
  int _losses = 0;
  double _startTime = 0.0;
};

}  // namespace Autoplay
