// What a turn battle makes of the stage's events: the shared handling, with the turn's own answers
// to a kill (only an enemy of the group in turn counts for it) and to a hostage hit (the section is
// lost at once).
#include "battle/IngameScene.h"
#include "battle/BattleStageEvents.h"
#include "stage/Enemy.h"
#include "stage/IBattleStage.h"

namespace Project {

class TurnBattleEventRules final : public BattleEventRules {
 public:
  explicit TurnBattleEventRules(IngameScene& scene) : _scene(scene) {}

  void OnBeatEnemy(Enemy& enemy) override {
    // An enemy of another group (one waiting behind, a rider still coming down) beaten by a stray
    // weapon is not one of this turn's: counting him would end the turn with its own enemies standing.
    if (enemy.GroupId() == _scene._currentGroupId)
      _scene._enemyBattleData.OnBeatEnemy(_scene.BattleStage(), _scene._currentSectionId, _scene._currentGroupId,
                                          &enemy);
    else
      _scene._enemyBattleData.OnDamageEnemy();
  }
  void OnDamageEnemy() override { _scene._enemyBattleData.OnDamageEnemy(); }
  void OnFirstHostageHit() override { _scene.StartRoutine(_scene.CoHostageRescueFailed()); }
  // The turn waits for a toppling obstacle in its own slow motion.
  float FallingObstacleWaitScale() const override { return _scene._localTimeScale; }
  bool HeadShotEffectVisible() const override { return _scene._headShotEffectVisible; }
  Platform::Node* HeadShotEffectParent() const override { return _scene._stageParentTrans.Get(); }
  Platform::Camera* GameCamera() const override { return _scene.GameCamera(); }

 private:
  IngameScene& _scene;
};

void IngameScene::OnEnemyBattleStageEvent(const StageMeshEvent& ev) {
  TurnBattleEventRules rules(*this);
  HandleBattleStageEvent(ev, _enemyBattleData, rules);
}

}  // namespace Project
