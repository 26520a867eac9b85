#pragma once
// One section's authored record on a stage: which battle fights it, where the player stands, how the
// player gets there and how long the real-time battle waits after a counter throw.
#include <memory>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Project {

struct SectionJumpEventData;

class StageSectionData {
 public:
  static constexpr int DEFAULT_BATTLE_VERSION = 1;
  static constexpr float DEFAULT_ENEMY_WAIT_AFTER_COUNTER_THROW = 30.0f;

  // The record a section gets when the stage authored none.
  static StageSectionData Create(Platform::Node* playerTrans) {
    StageSectionData d;
    d._playerTrans = playerTrans;
    return d;
  }

  int BattleVersion() const { return _battleVersion; }
  const SectionJumpEventData* JumpEvent() const { return _jumpEvent.get(); }
  Platform::Node* PlayerTrans() const { return _playerTrans.Get(); }
  float EnemyWaitAfterCounterThrow() const { return _enemyWaitAfterCounterThrow; }

  int _battleVersion = DEFAULT_BATTLE_VERSION;
  std::shared_ptr<SectionJumpEventData> _jumpEvent;
  Platform::Ref<Platform::Node> _playerTrans;
  float _enemyWaitAfterCounterThrow = DEFAULT_ENEMY_WAIT_AFTER_COUNTER_THROW;
};

}  // namespace Project
