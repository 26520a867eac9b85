// The real-time battle as the player sees it, in a real window: the good bot fights stage 12's
// real-time section through the finger and the picture is taken at the moments that must read:
// weapons in the air (both ways at once, or several of a group's), a
// catch while the counter markers are up, and the next group winding up while the player stands ready.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "battle/RealtimeEnemyBattleLogic.h"
#include "platform/random/Random.h"
#include "platform/templates/SceneLoader.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"
#include "tools/autoplay/AutoplayBot.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;
using Project::RealtimeEnemyBattleLogic;
using HandState = RealtimeEnemyBattleLogic::HandState;

constexpr int WIDTH = 540, HEIGHT = 960;
// Frames of the real clock; a window on the virtual display draws a few dozen a second.
constexpr int MAX_FRAMES = 5000;

class RealtimeBattleMoments : public TestSupport::WindowFixture {
 protected:
  RealtimeBattleMoments() : WindowFixture(WIDTH, HEIGHT) {}
  static IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  static RealtimeEnemyBattleLogic* Logic() {
    IngameScene* scene = Ingame();
    return scene ? dynamic_cast<RealtimeEnemyBattleLogic*>(scene->GetBattleLogic()) : nullptr;
  }
  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }
  struct Moment {
    std::string name;
    std::function<bool(const RealtimeEnemyBattleLogic&)> holds;
    bool shot = false;
  };
  // Plays the battle and writes the frame drawn with each moment the first time it holds (they come
  // in no fixed order); the names of those that never came.
  std::string ShootMoments(std::vector<Moment>& moments) {
    for (int i = 0; i < MAX_FRAMES; ++i) {
      _engine->RunFrame();
      const RealtimeEnemyBattleLogic* logic = Logic();
      if (!logic || !logic->IsInitialized()) continue;
      for (Moment& m : moments) {
        if (m.shot || !m.holds(*logic)) continue;
        _engine->RunFrame();
        m.shot = static_cast<bool>(TestSupport::Shoot(*_engine, Artefact(m.name)));
        break;
      }
    }
    std::string missing;
    for (const Moment& m : moments)
      if (!m.shot) missing += m.name + " ";
    return missing;
  }
  void Boot(Autoplay::AutoplayBot& bot) {
    Platform::Random::InitState(3);
    _engine->SetInputSource(&bot);
    IngameScene::SetDeveloperStart(12, 2);
    Platform::SceneLoader::LoadSceneNow("Boot");
  }
  void TearDown() override {
    if (_engine) _engine->SetInputSource(nullptr);
    WindowFixture::TearDown();
  }
  TestSupport::TempDataDir _dataDir;
};

TEST_F(RealtimeBattleMoments, TheFightACatchWhileAimingAndTheNextGroupReadOnScreen) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
  Boot(bot);
  const auto enemyWeaponsNear = [&](float distance) {
    int n = 0;
    for (const auto& w : bot.LastObservation().weapons) n += w.inFront && w.distance < distance;
    return n;
  };
  std::vector<Moment> moments = {
      // Weapons in the air both ways (a throw back while the group's weapons come in), or at least
      // several of the group's at once.
      {"realtime_fight_540x960",
       [&](const RealtimeEnemyBattleLogic& logic) {
         return (logic.WaitWeaponHitCount() > 0 && enemyWeaponsNear(30.0f) > 0) || enemyWeaponsNear(30.0f) >= 3;
       }},
      // A weapon about to be caught while the counter markers are up.
      {"realtime_catch_while_aiming_540x960",
       [&](const RealtimeEnemyBattleLogic& logic) {
         return logic.GetHandState() == HandState::CounterControl && enemyWeaponsNear(8.0f) > 0;
       }},
      // The next group winding up for its throws: the groups take turns without waiting for the
      // player, who stands ready (a throw back lands first, or the section's wait runs out).
      {"realtime_next_group_winds_up_540x960",
       [&, firstGroup = 0](const RealtimeEnemyBattleLogic& logic) mutable {
         if (firstGroup == 0) firstGroup = logic.CurrentGroupId();
         return logic.CurrentGroupId() != firstGroup && logic.WaitWeaponThrowByEnemyCount() > 0;
       }},
  };
  EXPECT_EQ(ShootMoments(moments), "") << "these moments never came";
}

}  // namespace
