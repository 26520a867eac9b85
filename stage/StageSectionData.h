#pragma once
// One section's authored record on a stage: which battle fights it, where the player stands, how the
// player gets there and how long the real-time battle waits after a counter throw.
#include <memory>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/templates/FieldReader.h"
#include "stage/SectionJumpEventData.h"

namespace Project {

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

  // One authored record: "_battleVersion", "_jumpEvent" {"_jumpStartTrans", "_jumpEndTrans"},
  // "_playerTrans" and "_enemyWaitAfterCounterThrow"; the places are node paths of the stage. The
  // record must not move once read: its references are filled in after the whole stage is built.
  void ReadFields(Platform::FieldReader& fields) {
    fields.Read("_battleVersion", _battleVersion, Platform::AtLeast(0));
    if (Platform::FieldValue jump = fields.Value("_jumpEvent"); jump && !jump.IsNull()) {
      _jumpEvent = std::make_shared<SectionJumpEventData>();
      SectionJumpEventData& data = *_jumpEvent;
      jump.ReadObject([&data](Platform::FieldReader& j) {
        j.ReadRef("_jumpStartTrans", data._jumpStartTrans);
        j.ReadRef("_jumpEndTrans", data._jumpEndTrans);
      });
    }
    fields.ReadRef("_playerTrans", _playerTrans);
    fields.Read("_enemyWaitAfterCounterThrow", _enemyWaitAfterCounterThrow, Platform::AtLeast(0.0f));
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
