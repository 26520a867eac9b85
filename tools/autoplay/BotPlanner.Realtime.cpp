// The bot in a real-time battle: the groups keep throwing while it holds weapons, so every aim
// first looks at what is coming. A weapon due soon is caught (the hand takes up to five; a catch
// beyond that still stops the weapon), and the throw goes only when nothing is due before the
// hand is free again. Hostages are kept out of the aim as in a turn battle.
#include "tools/autoplay/BotPlanner.h"

namespace Autoplay {

FingerCommand BotPlanner::PlanRealtimeAim(const BotObservation& o) {
  if (_liftedAt >= 0.0) {
    if (_time - _liftedAt < REALTIME_LIFT_PAUSE) return {};
    // Still aiming long after the lift: it came before the battle's first aim had its minimum time,
    // so the game kept the drag, and the next touch carries it on.
    _liftedAt = -1.0;
    _onTargetSince = _arrivedAt = -1.0;
  }
  if (!_fingerDown) return Press(_finger);
  if (const SeenWeapon* due = ChooseWeapon(o); due && due->timeToArrive < REALTIME_CATCH_FIRST) {
    // The drag that holds the markers is the one that catches: the catch marker goes onto it.
    _aimEnemy = 0;
    _onTargetSince = _arrivedAt = -1.0;
    if (due->id != _targetWeapon) {
      _targetWeapon = due->id;
      _targetSeenAt = _time;
      _targetError = DrawError();
    }
    if (_time - _targetSeenAt < _skill.reactionDelay) return {};
    return MoveTowards(o.layout.FingerFor(due->screen + _targetError * due->screenRadius, _dragStart), o);
  }
  return PlanAim(o);
}

}  // namespace Autoplay
