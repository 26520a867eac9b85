#pragma once
// The boss gauge as the boss sees it. The HUD derives its gauge from this and draws it; the boss only
// switches the gauge's node on and off and tells it whose hit points to show and how many are left.
#include "platform/core/Component.h"

namespace Project {

class Boss;

class BossHpView : public Platform::Component {
 public:
  // Which boss the gauge shows: its maximum and current hit points are read from it.
  virtual void SetBossData(Boss* boss) { (void)boss; }
  virtual void SetCurrentHp(int hp) { (void)hp; }
};

}  // namespace Project
