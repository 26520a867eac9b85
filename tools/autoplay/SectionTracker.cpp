/*
 * Update is fed snapshots in time order and is either idle or in a fight. A Fighting snapshot
 * opens a report, later ones add to it, and the first with an ending phase closes and returns it.
 * The catches and hits are increments, so a skipped or repeated snapshot would falsify the totals.
 */
#include "tools/autoplay/SectionTracker.h"

#include <fmt/format.h>

namespace Autoplay {

const char* OutcomeName(SectionOutcome outcome) {
  switch (outcome) {
    case SectionOutcome::Won: return "won";
    case SectionOutcome::LostToDamage: return "lost (hit points)";
    case SectionOutcome::LostToHostage: return "lost (hostage hit)";
    case SectionOutcome::Lost: return "lost";
  }
  return "lost";
}

std::string SectionReport::Line() const {
  return fmt::format("stage {} section {}: {}, hp {}/{}, catches {}, counter hits {}, {:.1f} s", stage, section,
                     OutcomeName(outcome), hp, maxHp, catches, counterHits, seconds);
}

std::optional<SectionReport> SectionTracker::Update(const SectionSnapshot& s, double time) {
  using Phase = SectionSnapshot::Phase;
  if (s.phase == Phase::NoScene || s.phase == Phase::Before) {
    // A new scene (a retry, the next stage) or its home screen: whatever comes next is a new fight.
    _fighting = false;
    // Forgetting the finished section lets a retry count: after losing stage 2 section 1, the same
    // pair would otherwise be ignored at line-up for the next fight. A fight cut off here is
    // dropped without a report.
    _doneStage = _doneSection = 0;
    return std::nullopt;
  }
  if (!_fighting) {
    if (s.phase != Phase::Fighting || (s.stage == _doneStage && s.section == _doneSection)) return std::nullopt;
    _fighting = true;
    _current = {};
    _current.stage = s.stage;
    _current.section = s.section;
    _startTime = time;
  }
  // Added before the ending is looked at, so a hit that arrives with the winning snapshot still
  // counts. Hit points are overwritten instead, leaving the last value seen.
  _current.catches += s.newCatches;
  _current.counterHits += s.newHits;
  _current.hp = s.hp;
  _current.maxHp = s.maxHp;
  if (s.phase == Phase::Fighting) return std::nullopt;
  switch (s.phase) {
    case Phase::Won: _current.outcome = SectionOutcome::Won; break;
    case Phase::LostToDamage: _current.outcome = SectionOutcome::LostToDamage; break;
    case Phase::LostToHostage: _current.outcome = SectionOutcome::LostToHostage; break;
    default: _current.outcome = SectionOutcome::Lost; break;
  }
  _current.seconds = time - _startTime;
  _fighting = false;
  _doneStage = _current.stage;
  _doneSection = _current.section;
  return _current;
}

}  // namespace Autoplay
