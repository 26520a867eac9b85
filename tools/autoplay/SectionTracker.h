#pragma once
// The bot's score card: one report for every section it fights, from the frame the fight begins to
// the frame it is won or lost, with the hit points left, the weapons caught, the enemies hit by the
// throws back and the game seconds it took.
#include <optional>
#include <string>

namespace Autoplay {

enum class SectionOutcome { Won, LostToDamage, LostToHostage, Lost };

struct SectionReport {
  int stage = 0;
  int section = 0;
  SectionOutcome outcome = SectionOutcome::Lost;
  int hp = 0;
  int maxHp = 0;
  int catches = 0;
  int counterHits = 0;
  double seconds = 0.0;

  // "stage 1 section 1: won, hp 3/3, catches 4, counter hits 4, 18.3 s"
  std::string Line() const;
};

const char* OutcomeName(SectionOutcome outcome);

// The game as the score card needs it in one frame.
struct SectionSnapshot {
  enum class Phase { NoScene, Before, Fighting, Won, LostToDamage, LostToHostage, Lost };
  Phase phase = Phase::NoScene;
  int stage = 0;
  int section = 0;
  int hp = 0;
  int maxHp = 0;
  int newCatches = 0;  // since the last snapshot
  int newHits = 0;
};

class SectionTracker {
 public:
  // A report on the frame a section ends; nothing otherwise.
  std::optional<SectionReport> Update(const SectionSnapshot& snapshot, double time);
  bool Fighting() const { return _fighting; }

 private:
  bool _fighting = false;
  SectionReport _current;
  double _startTime = 0.0;
  // The section reported last in this scene: its result screens are not a new fight.
  int _doneStage = 0;
  int _doneSection = 0;
};

}  // namespace Autoplay
