#include "tools/autoplay/BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <iterator>

#include "tools/autoplay/ApproachTracker.h"

namespace Autoplay {
namespace {

using Action = FingerCommand::Action;

// Where a tap on the home screen lands: the middle, clear of the corner buttons.
constexpr glm::vec2 HOME_TAP_POINT{0.5f, 0.45f};
// Where the formation goes when no enemy can be aimed at safely: high in the sky.
constexpr glm::vec2 SKY_POINT{0.5f, 0.95f};
// The finger counts as arrived this close to its goal (screen pixels).
constexpr float ARRIVED = 1.5f;

}  // namespace

BotPlanner::BotPlanner(const BotSkill& skill, uint32_t seed) : _skill(skill), _random(seed) {}

float BotPlanner::NextUnit() { return static_cast<float>(_random.NextU32() >> 8) * (1.0f / 16777216.0f); }

glm::vec2 BotPlanner::DrawError() {
  // The marker runs ahead of the thumb, and a thumb that misjudges it overshoots: the marker lands
  // above the target, a little to one side or the other. Weapons drop towards the player's body at
  // the bottom of the screen as they come, so a miss that way stays on the screen, where the game
  // keeps the marker.
  const float angle = glm::radians(70.0f + 40.0f * NextUnit());
  const float size = _skill.aimError * (2.0f + NextUnit()) / 3.0f;
  return {std::cos(angle) * size, std::sin(angle) * size};
}

glm::vec2 BotPlanner::ClampToScreen(glm::vec2 p, const BotObservation& o) const {
  return glm::clamp(p, glm::vec2(1.0f), o.screenSize - glm::vec2(1.0f));
}

void BotPlanner::ForgetTargets() {
  _targetWeapon = 0;
  _aimEnemy = 0;
  _onTargetSince = _arrivedAt = -1.0;
  _liftedAt = -1.0;
}

FingerCommand BotPlanner::Press(glm::vec2 at) {
  _fingerDown = true;
  _finger = at;
  return {Action::Down, at};
}

FingerCommand BotPlanner::Lift() {
  if (!_fingerDown) return {};
  _fingerDown = false;
  return {Action::Up, _finger};
}

FingerCommand BotPlanner::MoveTowards(glm::vec2 goal, const BotObservation& o) {
  goal = ClampToScreen(goal, o);
  const glm::vec2 step = goal - _finger;
  const float length = glm::length(step);
  const float reach = _skill.fingerSpeed * static_cast<float>(_deltaTime);
  if (length <= ARRIVED) return {};
  _finger = length <= reach ? goal : _finger + step * (reach / length);
  return {Action::Move, _finger};
}

FingerCommand BotPlanner::Plan(const BotObservation& o) {
  _deltaTime = _started ? std::max(0.0, o.time - _time) : 0.0;
  _time = o.time;
  _started = true;
  if (o.view != _view) {
    _view = o.view;
    _viewSince = o.time;
    // Drawn only by a skill that has it, so that a careful bot's own draws stay as they were.
    if (o.view == BotView::Aim && _skill.hasteChance > 0.0f) _hasty = NextUnit() < _skill.hasteChance;
  }
  NoticeWeapons(o);
  switch (o.view) {
    case BotView::Home: return PlanHome(o);
    case BotView::Catch: return PlanCatch(o);
    case BotView::Aim: return o.realtime ? PlanRealtimeAim(o) : PlanAim(o);
    case BotView::RapidFire: return PlanRapidFire(o);
    case BotView::Loading:
    case BotView::Waiting:
    case BotView::Over: break;
  }
  // Between the turns the finger comes off: a drag kept through them would restart wherever the
  // finger happens to be, and the bot could no longer tell where its marker is.
  ForgetTargets();
  return Lift();
}

FingerCommand BotPlanner::PlanHome(const BotObservation& o) {
  ForgetTargets();
  if (_fingerDown) return Lift();  // the second half of the tap
  if (_time - _viewSince < _skill.reactionDelay || _time - _lastTap < HOME_RETAP_INTERVAL) return {};
  _lastTap = _time;
  return Press(o.screenSize * HOME_TAP_POINT);
}

void BotPlanner::NoticeWeapons(const BotObservation& o) {
  if (_skill.lapseChance <= 0.0f) return;
  for (const SeenWeapon& w : o.weapons) {
    if (std::any_of(_notices.begin(), _notices.end(), [&](const Notice& n) { return n.weaponId == w.id; })) continue;
    _notices[_nextNotice] = {w.id, NextUnit() >= _skill.lapseChance};
    _nextNotice = (_nextNotice + 1) % NOTICE_SLOTS;
  }
}

bool BotPlanner::Noticed(int weaponId) const {
  if (_skill.lapseChance <= 0.0f) return true;
  for (const Notice& n : _notices)
    if (n.weaponId == weaponId) return n.seen;
  return true;
}

const SeenWeapon* BotPlanner::ChooseWeapon(const BotObservation& o) const {
  const SeenWeapon* best = nullptr;
  const SeenWeapon* current = nullptr;
  const float flinch = _skill.flinchSize * o.screenSize.y;
  for (const SeenWeapon& w : o.weapons) {
    if (!w.inFront || w.screenRadius > flinch || !Noticed(w.id)) continue;
    if (w.id == _targetWeapon) current = &w;
    if (!best || w.timeToArrive < best->timeToArrive) best = &w;
  }
  if (current && best && best->timeToArrive + TARGET_SWITCH_MARGIN >= current->timeToArrive) return current;
  return best;
}

FingerCommand BotPlanner::PlanCatch(const BotObservation& o) {
  _aimEnemy = 0;
  _onTargetSince = _arrivedAt = -1.0;
  _liftedAt = -1.0;
  const SeenWeapon* target = ChooseWeapon(o);
  if (!target) {
    _targetWeapon = 0;
    // Nothing to go for: the finger stays where it is, unless a weapon looms too large for the
    // skill's nerve.
    for (const SeenWeapon& w : o.weapons)
      if (w.inFront && w.screenRadius > _skill.flinchSize * o.screenSize.y) return Lift();
    return {};
  }
  if (target->id != _targetWeapon) {
    _targetWeapon = target->id;
    _targetSeenAt = _time;
    _targetError = DrawError();
  }
  if (_time - _targetSeenAt < _skill.reactionDelay) return {};
  const glm::vec2 marker = target->screen + _targetError * target->screenRadius;
  if (!_fingerDown) {
    // The marker appears offset from the finger at once, so the touch begins where that offset
    // lands on the weapon; near the screen's edge it begins further in and the drag makes up the
    // rest.
    _dragStart = o.layout.StartFor(marker, glm::vec2(1.0f), o.screenSize - glm::vec2(1.0f));
    return Press(_dragStart);
  }
  return MoveTowards(o.layout.FingerFor(marker, _dragStart), o);
}

namespace {

// Where a line from screen point from at depth fromDepth to screen point to at depth toDepth shows
// on the screen at depth: straight lines in the world stay straight on the screen, but not evenly.
glm::vec2 PointAtDepth(glm::vec2 center, glm::vec2 from, float fromDepth, glm::vec2 to, float toDepth, float depth) {
  const float t = (depth - fromDepth) / (toDepth - fromDepth);
  return center + ((from - center) * fromDepth * (1.0f - t) + (to - center) * toDepth * t) / depth;
}

}  // namespace

bool BotPlanner::FormationIsSafe(const BotObservation& o, glm::vec2 catchMarker, Care care) const {
  if (o.throwPreview) {
    const float margin = care == Care::Wide ? HOSTAGE_MARGIN : 0.0f;
    for (int i = 0; i < o.counterMarkers; ++i) {
      const glm::vec2 p = o.layout.CounterMarker(catchMarker, o.counterMarkers, i);
      for (const SeenActor& h : o.hostages)
        if (glm::distance(p, h.screen) <= h.screenRadius + margin) return false;
      const ThrowPreview::Outcome throwOut = o.throwPreview->Preview(catchMarker, p, i);
      if (care == Care::Wide ? throwOut.endangersHostage : throwOut.touchesHostage) return false;
    }
    return true;
  }
  const glm::vec2 center = o.screenSize * 0.5f;
  for (int i = 0; i < o.counterMarkers; ++i) {
    const glm::vec2 p = o.layout.CounterMarker(catchMarker, o.counterMarkers, i);
    // The weapon flies as far as the enemy under its marker, else on into the sky.
    float targetDepth = SKY_DEPTH;
    for (const SeenActor& e : o.enemies)
      if (e.distance > 0.0f && glm::distance(p, e.screen) <= e.screenRadius)
        targetDepth = std::min(targetDepth, e.distance);
    for (const SeenActor& h : o.hostages) {
      if (glm::distance(p, h.screen) <= h.screenRadius + HOSTAGE_MARGIN) return false;
      if (h.distance <= HAND_DEPTH) continue;  // depth unknown: the marker alone is judged
      // A hostage behind the target is in the way only of a weapon that goes through the target,
      // which flies on along its marker's line.
      if (h.distance >= targetDepth) {
        if (glm::distance(p, h.screen) < h.screenRadius * 2.0f + HOSTAGE_MARGIN) return false;
        continue;
      }
      const glm::vec2 weapon = PointAtDepth(center, catchMarker, HAND_DEPTH, p, targetDepth, h.distance) -
                               glm::vec2(0.0f, THROW_DROP * h.screenRadius);
      if (glm::distance(weapon, h.screen) < h.screenRadius * (1.0f + THROW_REACH) + HOSTAGE_MARGIN) return false;
    }
  }
  return true;
}

int BotPlanner::FormationCovers(const BotObservation& o, glm::vec2 catchMarker) const {
  int covered = 0;
  if (o.throwPreview) {
    // What counts is where the weapons would go, which is not quite where the markers point.
    for (int i = 0; i < o.counterMarkers; ++i)
      covered += o.throwPreview->Preview(catchMarker, o.layout.CounterMarker(catchMarker, o.counterMarkers, i), i)
                     .reachesEnemy;
    return covered;
  }
  for (const SeenActor& e : o.enemies) {
    for (int i = 0; i < o.counterMarkers; ++i) {
      if (glm::distance(o.layout.CounterMarker(catchMarker, o.counterMarkers, i), e.screen) <= e.screenRadius) {
        ++covered;
        break;
      }
    }
  }
  return covered;
}

bool BotPlanner::ChooseAim(const BotObservation& o, AimChoice& out) const {
  const bool found = ChooseAimWith(o, Care::Wide, out);
  if (found && out.covered > 0) return true;
  // Only the picture of the throw can tell a close shave from a hit.
  AimChoice close;
  if (o.throwPreview && ChooseAimWith(o, Care::Close, close) && close.covered > 0) {
    out = close;
    return true;
  }
  return found;
}

bool BotPlanner::ChooseAimWith(const BotObservation& o, Care care, AimChoice& out) const {
  // Where on a body a marker may go, in body half-widths from its middle: the middle, or higher,
  // lower or to either side when from the middle a weapon would fly past or near a hostage.
  constexpr glm::vec2 AIM_POINTS[] = {
      {0.0f, 0.0f}, {0.0f, AIM_RAISE}, {-AIM_SIDE, 0.0f}, {AIM_SIDE, 0.0f}, {0.0f, -AIM_RAISE}};
  bool found = false;
  ChooseAimAmong(o, AIM_POINTS, 0, care, out, found);
  // A player whose throws keep flying past learns to aim off the body; the bot does so when its
  // picture of the throw says that no aim on the body gets a weapon there.
  if (o.throwPreview && (!found || out.covered == 0)) {
    constexpr glm::vec2 AIM_OFF_POINTS[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {-1.5f, 0.0f}, {1.5f, 0.0f},
                                            {-2.0f, 0.0f}, {2.0f, 0.0f}, {-2.5f, 0.0f}, {2.5f, 0.0f},
                                            {-3.0f, 0.0f}, {3.0f, 0.0f}, {-4.0f, 0.0f}, {4.0f, 0.0f}};
    ChooseAimAmong(o, AIM_OFF_POINTS, static_cast<int>(std::size(AIM_POINTS)), care, out, found);
  }
  return found;
}

void BotPlanner::ChooseAimAmong(const BotObservation& o, std::span<const glm::vec2> points, int firstSide, Care care,
                                AimChoice& out, bool& found) const {
  const int count = std::min(o.counterMarkers, MarkerLayout::MAX_COUNTER_MARKERS);
  for (const SeenActor& e :
       std::span<const SeenActor>(o.enemies).first(std::min(o.enemies.size(), MAX_AIM_CANDIDATES))) {
    // The hand's miss goes wherever it aims: were it counted on the enemy aimed at alone, another
    // enemy would look the better aim, and the aim would swap between them and never hold.
    const glm::vec2 miss = _aimError * e.screenRadius;
    for (size_t side = 0; side < points.size(); ++side) {
      const glm::vec2 target = e.screen + points[side] * e.screenRadius + miss;
      for (int k = 0; k < count; ++k) {
        const glm::vec2 catchMarker = o.layout.CatchMarkerForCounter(target, count, k);
        const glm::vec2 finger = o.layout.FingerFor(catchMarker, _dragStart);
        // The game keeps the catch marker on the screen, and the row hangs from where it stays.
        const bool onScreen = catchMarker == glm::clamp(catchMarker, glm::vec2(0.0f), o.screenSize);
        if (!onScreen || ClampToScreen(finger, o) != finger || !FormationIsSafe(o, catchMarker, care)) continue;
        const AimChoice candidate{e.id, finger, FormationCovers(o, catchMarker), firstSide + static_cast<int>(side)};
        if (!found || Prefers(candidate, out)) {
          out = candidate;
          found = true;
        }
      }
    }
  }
}

bool BotPlanner::Prefers(const AimChoice& a, const AimChoice& b) const {
  // Most enemies under the row first; then the enemy already aimed at, so the aim settles; then the
  // middle of a body over its side; then the shortest way for the finger.
  if (a.covered != b.covered) return a.covered > b.covered;
  const bool aKeeps = a.enemyId == _aimEnemy, bKeeps = b.enemyId == _aimEnemy;
  if (aKeeps != bKeeps) return aKeeps;
  if ((a.side == 0) != (b.side == 0)) return a.side == 0;
  return glm::distance(a.finger, _finger) < glm::distance(b.finger, _finger);
}

FingerCommand BotPlanner::PlanAim(const BotObservation& o) {
  if (_liftedAt >= 0.0) {
    // The lift is in: the throw goes once the game takes it. A lift it refused leaves the aim
    // running under a lifted finger, and a new touch carries on the same drag.
    if (_time - _liftedAt < AIM_RETRY_AFTER) return {};
    _liftedAt = -1.0;
    _onTargetSince = _arrivedAt = -1.0;
  }
  if (!_fingerDown) return Press(_finger);
  // Weapons still coming are caught before the throw: each one caught is a hit point kept and one
  // more weapon to throw, and a throw made with them still in the air leaves them to land. Not with
  // a full hand, and not against a boss, who throws again as soon as a weapon has left him: the
  // throw would wait for good.
  const bool mayCatchFirst = o.counterMarkers < MarkerLayout::MAX_COUNTER_MARKERS && !o.boss.active && !_hasty;
  if (const SeenWeapon* incoming = mayCatchFirst ? ChooseWeapon(o) : nullptr;
      incoming && incoming->timeToArrive < ApproachTracker::UNKNOWN) {
    if (incoming->id != _targetWeapon) {
      _targetWeapon = incoming->id;
      _targetSeenAt = _time;
      _targetError = DrawError();
    }
    _aimEnemy = 0;
    _onTargetSince = _arrivedAt = -1.0;
    if (_time - _targetSeenAt < _skill.reactionDelay) return {};
    return MoveTowards(o.layout.FingerFor(incoming->screen + _targetError * incoming->screenRadius, _dragStart), o);
  }
  _targetWeapon = 0;

  AimChoice choice;
  glm::vec2 goal;
  bool aimed = ChooseAim(o, choice);
  if (!aimed && _aimEnemy != 0 && _aimError != glm::vec2(0.0f)) {
    // The miss drawn for this enemy would put a marker on a hostage: aiming at him with care instead
    // keeps the aim; dropping it for the sky would bring it back on the next frame, for good.
    _aimError = glm::vec2(0.0f);
    aimed = ChooseAim(o, choice);
  }
  if (aimed) {
    if (choice.enemyId != _aimEnemy) {
      _aimEnemy = choice.enemyId;
      _aimError = DrawError();
      _onTargetSince = _arrivedAt = -1.0;
    }
    goal = choice.finger;
  } else {
    // No enemy can be aimed at without a marker on a hostage: the row goes up into the sky, where a
    // throw hits nobody.
    if (_aimEnemy != 0) _onTargetSince = _arrivedAt = -1.0;
    _aimEnemy = 0;
    const int count = std::max(1, std::min(o.counterMarkers, MarkerLayout::MAX_COUNTER_MARKERS));
    const glm::vec2 catchMarker = o.layout.CatchMarkerForCounter(o.screenSize * SKY_POINT, count, 0);
    goal = o.layout.FingerFor(catchMarker, _dragStart);
  }
  const FingerCommand move = MoveTowards(goal, o);
  const bool arrived = glm::distance(_finger, ClampToScreen(goal, o)) <= ARRIVED;
  if (!arrived) return move;
  if (_arrivedAt < 0.0) _arrivedAt = _time;
  // The game outlines the enemies the markers point at: the aim holds from the moment one lights
  // up. One that does not (the row's spot read a little off) is trusted after a while all the same.
  bool lit = _aimEnemy == 0;
  for (const SeenActor& e : o.enemies) lit = lit || e.outlined;
  if (!lit && _time - _arrivedAt < OUTLINE_PATIENCE) return move;
  if (_onTargetSince < 0.0) _onTargetSince = _time;
  const double heldFor = _time - std::max(_onTargetSince, _viewSince);
  if (heldFor + 1e-9 < _skill.aimHoldTime || _time - _viewSince + 1e-9 < _skill.aimHoldTime) return move;
  // The finger stops within a pixel or so of its goal, and there the row may already be on a hostage:
  // a weapon that goes off meets the neighbour of the enemy aimed at instead, and its blast takes the
  // hostage beside him. A player who sees it puts the marker right before letting go.
  if (_aimEnemy != 0 && !FormationIsSafe(o, o.layout.CatchMarker(_finger, _dragStart), Care::Close)) {
    const glm::vec2 exact = ClampToScreen(goal, o);
    if (exact != _finger) {
      _finger = exact;
      return {Action::Move, _finger};
    }
  }
  _liftedAt = _time;
  return Lift();
}

}  // namespace Autoplay
