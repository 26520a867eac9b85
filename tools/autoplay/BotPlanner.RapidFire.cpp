// Rapid fire at a boss: the finger stays down, so an arrow leaves every interval, and the marker
// (which runs 1.35 times as far as the finger from where the touch began) is kept on the boss, or on
// the boss weapon that will arrive first, so that the next arrow shoots it down before it strikes.
#include "tools/autoplay/BotPlanner.h"

namespace Autoplay {

namespace {
// The marker's travel per unit of finger travel in rapid fire.
constexpr float RAPID_FIRE_DRAG_COEF = 1.35f;
// Ids the bot gives its rapid-fire targets: the boss's body is not a weapon.
constexpr int BOSS_TARGET = -1;
// Weapons of one burst arrive within this much of each other (seconds).
constexpr float BURST_SPREAD = 0.3f;
}  // namespace

FingerCommand BotPlanner::PlanRapidFire(const BotObservation& o) {
  const SeenBossFight& fight = o.boss;
  const SeenBossThreat* threat = nullptr;
  for (int i = 0; i < fight.threatCount; ++i) {
    const SeenBossThreat& t = fight.threats[static_cast<size_t>(i)];
    if (!threat || t.timeToArrive < threat->timeToArrive) threat = &t;
  }
  if (!threat && !fight.bossAimValid) return {};
  // A boss throws a burst that flies close together: the arrow goes into the middle of it, where it
  // knocks the most of them away.
  glm::vec2 threatAim{0.0f};
  if (threat) {
    int n = 0;
    for (int i = 0; i < fight.threatCount; ++i) {
      const SeenBossThreat& t = fight.threats[static_cast<size_t>(i)];
      if (t.timeToArrive > threat->timeToArrive + BURST_SPREAD) continue;
      threatAim += t.aim;
      ++n;
    }
    threatAim /= static_cast<float>(n);
  }
  const int target = threat ? threat->id : BOSS_TARGET;
  if (target != _targetWeapon) {
    _targetWeapon = target;
    _targetSeenAt = _time;
    _targetError = DrawError();
  }
  // A new target is answered only after the reaction time; a first touch waits for it as well.
  if (_time - _targetSeenAt < _skill.reactionDelay) return {};
  const float size = threat ? fight.threatRadius : fight.bossRadius;
  const glm::vec2 marker = ClampToScreen((threat ? threatAim : fight.bossAim) + _targetError * size, o);
  if (!_fingerDown) {
    // A touch puts the marker under the finger at once, and the drag is measured from there.
    _dragStart = marker;
    return Press(marker);
  }
  return MoveTowards(_dragStart + (marker - _dragStart) / RAPID_FIRE_DRAG_COEF, o);
}

}  // namespace Autoplay
