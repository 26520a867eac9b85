#pragma once
// What a battle makes of the stage's events, shared by the turn battle and the real-time battle:
// the player's weapons damage each enemy once per throw, beat hostages, land on obstacles and are
// counted so the battle knows when its throw has settled; falling obstacles and explosions beat
// whom they meet. Where the battles differ (what a kill or a hostage hit leads to, whether a
// toppling obstacle's wait runs in slow motion) they answer through BattleEventRules.
#include "battle/CounterThrowHits.h"

namespace Platform {
class Camera;
class Node;
}  // namespace Platform

namespace Project {

class Enemy;
class StageMeshEvent;

class BattleEventRules {
 public:
  virtual ~BattleEventRules() = default;
  // The enemy was beaten by this hit.
  virtual void OnBeatEnemy(Enemy& enemy) = 0;
  // Hurt and still standing.
  virtual void OnDamageEnemy() = 0;
  // The throw's first hostage has just been hit (later ones of the same throw are only recorded).
  virtual void OnFirstHostageHit() = 0;
  // A toppling pedestal or pillar adds this many seconds times 3 to the wait, up to 3 s.
  virtual float FallingObstacleWaitScale() const = 0;
  // Where the head-shot effect plays, and whether at all.
  virtual bool HeadShotEffectVisible() const = 0;
  virtual Platform::Node* HeadShotEffectParent() const = 0;
  virtual Platform::Camera* GameCamera() const = 0;
};

void HandleBattleStageEvent(const StageMeshEvent& ev, CounterThrowHits& hits, BattleEventRules& rules);

}  // namespace Project
