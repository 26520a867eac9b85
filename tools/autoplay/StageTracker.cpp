#include "tools/autoplay/StageTracker.h"

#include <fmt/format.h>

namespace Autoplay {

std::string StageReport::Line() const {
  return fmt::format("stage {}: {}, coins {}, box level {}, losses {}, {:.1f} s", stage, cleared ? "cleared" : "left",
                     coins, boxLevel, losses, seconds);
}

std::optional<StageReport> StageTracker::Update(const StageSnapshot& s, double time) {
  if (!s.inGame) return std::nullopt;
  if (_stage == 0) {
    if (!s.playing) return std::nullopt;
    _stage = s.stage;
    _losses = 0;
    _startTime = time;
    return std::nullopt;
  }
  if (s.stage == _stage) return std::nullopt;
  // The stage is booked as done when the play data moves on (the clear saves the next stage);
  // going back is a different save, not a clear.
  StageReport report;
  report.stage = _stage;
  report.cleared = s.stage > _stage;
  report.coins = s.coins;
  report.boxLevel = s.boxLevel;
  report.losses = _losses;
  report.seconds = time - _startTime;
  _stage = 0;
  return report;
}

void StageTracker::Note(const SectionReport& section) {
  if (section.outcome != SectionOutcome::Won && section.stage == _stage) ++_losses;
}

}  // namespace Autoplay
