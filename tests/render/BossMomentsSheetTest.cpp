// The boss fights as the player sees them, in a real window: the bot plays and the picture is taken
// at the moments that must read: the camera orbiting the boss in its intro, rapid fire with arrows in
// the air and the gauge going down, a boss weapon shot down (a less sure finger lets the boss throw),
// the boss's fall, and the catching fight of stage 10 with weapons in the hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "battle/IngameScene.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/random/Random.h"
#include "platform/templates/SceneLoader.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"
#include "tools/autoplay/AutoplayBot.h"
#include "vorn/scene/SceneManager.h"
#include "weapons/WeaponBase.h"

namespace {

using Project::IngameScene;
using Phase = IngameScene::PlayingPhase;
using Mode = Project::BossBattleData::Mode;
using Shot = Project::WeaponBase::ShootStateType;

constexpr int WIDTH = 540, HEIGHT = 960;
// Frames of the real clock: a whole boss fight is half a minute of it.
constexpr int MAX_FRAMES = 8000;

class BossMoments : public TestSupport::WindowFixture {
 protected:
  BossMoments() : WindowFixture(WIDTH, HEIGHT) {}
  static IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  static const Project::BossBattle* Fight() { return Ingame() ? Ingame()->GetBossBattle() : nullptr; }
  static Project::Boss* TheBoss() {
    Project::IBattleStage* stage = Ingame() ? Ingame()->BattleStage() : nullptr;
    return stage ? stage->CurrentSectionBoss() : nullptr;
  }
  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }
  // Plays on until the moment holds, then writes the frame; false when it never came.
  bool ShootWhen(const std::string& name, const std::function<bool()>& moment) {
    for (int i = 0; i < MAX_FRAMES; ++i) {
      _engine->RunFrame();
      if (Ingame() && moment()) {
        _engine->RunFrame();  // the frame drawn with the moment in it
        return static_cast<bool>(TestSupport::Shoot(*_engine, Artefact(name)));
      }
    }
    return false;
  }
  void Boot(Autoplay::AutoplayBot& bot, int stage, int section) {
    Platform::Random::InitState(3);
    _engine->SetInputSource(&bot);
    IngameScene::SetDeveloperStart(stage, section);
    Platform::SceneLoader::LoadSceneNow("Boot");
  }
  static bool InFight(Mode mode) {
    return Ingame()->GetState() == IngameScene::State::Playing && Ingame()->GetPlayingPhase() == Phase::BossControl &&
           Fight() && !Fight()->IsOver() && Fight()->Data().currentMode == mode;
  }
  void TearDown() override {
    if (_engine) _engine->SetInputSource(nullptr);
    WindowFixture::TearDown();
  }
  TestSupport::TempDataDir _dataDir;
};

TEST_F(BossMoments, TheRapidFireBossFromItsIntroToItsFall) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
  Boot(bot, 5, 4);
  // Half way round the boss as it taunts.
  EXPECT_TRUE(ShootWhen("boss_intro_orbit_540x960", [&] {
    return Ingame()->GetPlayingPhase() == Phase::BossIntro && Ingame()->CurrCameraRotationDegree() < -85.0f;
  }));
  // Arrows on their way, the gauge a few hits down.
  EXPECT_TRUE(ShootWhen("boss_rapid_fire_540x960", [&] {
    if (!InFight(Mode::RapidFire) || !TheBoss() || TheBoss()->Hp() > TheBoss()->MaxHp() - 4) return false;
    for (const auto& ref : Ingame()->GetPlayer()->ShootWeapons())
      if (ref && ref->ShootState() == Shot::ShotFromPlayer) return true;
    return false;
  }));
  // The boss falling, its gauge empty.
  int after = 0;
  EXPECT_TRUE(ShootWhen("boss_death_540x960", [&] { return Fight() && Fight()->IsOver() && ++after > 45; }));
}

TEST_F(BossMoments, ABossWeaponShotDown) {
  if (IsSkipped()) return;
  // A finger that often misses gives the boss time to throw: a boss hurt again and again never
  // winds up, and a window's long frames hurt him more often than the headless clock. Straight into
  // the fight: a visit to the shop first would spend the window's frames before the moment comes.
  Autoplay::ScreenPolicy straightToTheFight;
  straightToTheFight.shops = false;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::FromLevel(0.2f), 3, straightToTheFight);
  Boot(bot, 5, 4);
  // A window's frames are too uneven for the contact to come on cue: once a boss weapon is well on
  // its way, an arrow meets it there (as the contact would report it), and the picture is taken a
  // few frames later, the weapon tumbling away from the arrow.
  int after = 0;
  EXPECT_TRUE(ShootWhen("boss_shot_down_540x960", [&] {
    if (!InFight(Mode::RapidFire)) return false;
    Project::BossBattle* fight = Ingame()->GetBossBattle();
    if (fight->ShotDownCount() == 0) {
      const Project::Enemy* boss = fight->Data().BossEnemy();
      for (const auto& ref : boss->ShotWeapons()) {
        Project::WeaponBase* weapon = ref.Get();
        if (!weapon || weapon->ShootState() != Shot::ShotFromEnemy || weapon->TimeLeftToPlayer() > 1.2f) continue;
        Project::Player* player = Ingame()->GetPlayer();
        const glm::vec3 at = weapon->GetNode()->Position();
        Project::WeaponBase* arrow = player->ExecShoot(1, Platform::Ray(at, {0.0f, 0.0f, 1.0f}), {});
        if (!arrow) return false;
        arrow->GetNode()->SetPosition(at - glm::vec3(0.3f, 0.2f, 0.4f));
        fight->OnStageEvent(Project::StageMeshEvent_OnHitWeaponToWeapon(arrow, weapon));
        break;
      }
    }
    return fight->ShotDownCount() > 0 && ++after > 4;
  }));
}

TEST_F(BossMoments, TheCatchingBossFight) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
  Boot(bot, 10, 4);
  // Weapons caught, the stacked markers aimed at the boss, a few hits already on the gauge.
  EXPECT_TRUE(ShootWhen("boss_catch_fight_540x960", [&] {
    return InFight(Mode::Catch) && Fight()->GetHandState() == Project::BossBattle::HandState::CounterControl &&
           Ingame()->GetIngameView()->Markers().CounterMarkerVisibleCount() >= 2 && TheBoss() &&
           TheBoss()->Hp() < TheBoss()->MaxHp();
  }));
}

}  // namespace
