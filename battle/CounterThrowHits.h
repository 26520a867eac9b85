#pragma once
// What the player's current counter throw has met and what is still awaited of it, kept by each
// battle: the weapons counted as landed, the enemies damaged and the hostages hit (each at most once
// per throw), the player weapons still flying and the settling time after the last landing.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Ref.h"

namespace Project {

class Enemy;
class Hostage;
class WeaponBase;

struct CounterThrowHits {
  static constexpr float FINISH_WAIT_TIMER_MAX = 5.0f;
  static constexpr float BEAT_OR_DAMAGE_EXTRA_WAIT = 0.25f;

  int waitWeaponHitCount = 0;
  float finishWaitTimer = 0.1f;
  // Weak, since a weapon or an actor may be gone long before the throw is settled.
  std::vector<Platform::Ref<WeaponBase>> hitWeapons;
  std::map<int, Platform::Ref<Enemy>> hitEnemies;  // by the enemy's instance id
  std::vector<Platform::Ref<Hostage>> hitHostages;

  void AddFinishWaitTimer(float addValue) {
    finishWaitTimer = std::min(finishWaitTimer + addValue, FINISH_WAIT_TIMER_MAX);
  }
  // A new throw: nothing it meets has been counted yet.
  void ClearHits() {
    hitWeapons.clear();
    hitEnemies.clear();
    hitHostages.clear();
  }
};

}  // namespace Project
