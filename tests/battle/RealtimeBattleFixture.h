#pragma once
// A real in-game scene on a shipped stage's real-time section. Either the scene fights it (the start
// action creates its logic), or, for a test that needs its own start values, the scene waits at home
// with the playing layout up while the test runs a logic of its own, one Update per frame, as the
// scene would.
#include <memory>

#include "battle/RealtimeEnemyBattleLogic.h"
#include "battle/TurnBattleFixture.h"

namespace RealtimeBattleTestSupport {

class RealtimeBattleFixture : public TurnBattleTestSupport::TurnBattleFixture {
 protected:
  // Stage 12's second section: two groups (three and two enemies) and a rider, no hostage.
  static constexpr int STAGE = 12;
  static constexpr int SECTION = 2;

  Project::IngameScene* BootHome(int stageId = STAGE, int sectionId = SECTION) {
    Project::IngameScene::SetDeveloperStart(stageId, sectionId);
    Platform::SceneLoader::LoadSceneNow("Boot");
    if (!RunUntil([&] { return Ingame() && Ingame()->IsLoadFinished(); }, 600)) return nullptr;
    _scene = Ingame();
    return _scene;
  }
  Project::RealtimeEnemyBattleLogic* SceneLogic() const {
    return dynamic_cast<Project::RealtimeEnemyBattleLogic*>(_scene->GetBattleLogic());
  }

  // A logic of the test's own on the scene's section, not yet started.
  Project::RealtimeEnemyBattleLogic* OwnLogic(float enemyWaitAfterCounterThrow = 30.0f, int playerHp = 3) {
    View()->SetPlayingLayout(SECTION);
    Project::RealtimeEnemyBattleLogicParam param;
    param.currentSectionId = _scene->CurrentSectionId();
    param.enemyWaitAfterCounterThrow = enemyWaitAfterCounterThrow;
    param.playerHp = playerHp;
    param.playerMaxHp = 3;
    _logic = std::make_unique<Project::RealtimeEnemyBattleLogic>(_scene->GetBattleLogicCommonParam(), param);
    return _logic.get();
  }
  // n frames of the game, each followed by the logic's update; stops early once it has exited.
  void Step(int n = 1) {
    for (int i = 0; i < n && !_logic->HasExited(); ++i) {
      RunFrames(1);
      _logic->Update();
    }
  }
  // Steps until pred holds, at most maxFrames; whether it did.
  template <class Pred>
  bool RunUntilLogic(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step(1);
    }
    return pred();
  }
  // The section's living enemies of a group (0: the riders still coming down).
  std::vector<Project::Enemy*> Enemies(int groupId) const {
    std::vector<Project::Enemy*> out;
    for (const auto& ref : Stage()->AllEnemies())
      if (Project::Enemy* e = ref.Get(); e && e->SectionId() == SECTION && e->GroupId() == groupId && !e->IsBeated())
        out.push_back(e);
    return out;
  }
  // Enemy weapons of one of the section's enemies held still on the catch marker's ray (the finger
  // is down), caught on the next step.
  std::vector<TurnBattleTestSupport::StandInWeapon*> CatchWeapons(int count) {
    Project::Enemy* thrower = nullptr;
    for (const auto& ref : Stage()->AllEnemies())
      if (Project::Enemy* e = ref.Get(); e && e->SectionId() == SECTION && !thrower) thrower = e;
    std::vector<TurnBattleTestSupport::StandInWeapon*> weapons;
    for (int i = 0; i < count; ++i) weapons.push_back(EnemyWeapon(thrower, OnCatchRay(1.5f)));
    Step(1);
    return weapons;
  }

  std::unique_ptr<Project::RealtimeEnemyBattleLogic> _logic;
};

}  // namespace RealtimeBattleTestSupport
