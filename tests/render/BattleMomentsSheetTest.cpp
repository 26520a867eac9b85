// The turn battle as the player sees it, in a real window: the bot plays stage 1 through the finger
// and the picture is taken at the moments that must read: the middle of a catch (the marker on an
// axe slowed near the camera), the aim (the counter marker on an outlined enemy), just after a
// counter hit, and the damage flash (a clumsy finger lets an axe through).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "battle/IngameScene.h"
#include "meta/IngameView.h"
#include "platform/random/Random.h"
#include "platform/templates/SceneLoader.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"
#include "tools/autoplay/AutoplayBot.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;
using Phase = IngameScene::PlayingPhase;

constexpr int WIDTH = 540, HEIGHT = 960;
// Frames of the real clock; a window on the virtual display draws a few dozen a second.
constexpr int MAX_FRAMES = 3000;

class BattleMoments : public TestSupport::WindowFixture {
 protected:
  BattleMoments() : WindowFixture(WIDTH, HEIGHT) {}
  static IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }
  // Plays with the bot until the moment holds, then writes the frame; false when it never came.
  bool ShootWhen(Autoplay::AutoplayBot& bot, const std::string& name, const std::function<bool()>& moment) {
    for (int i = 0; i < MAX_FRAMES; ++i) {
      _engine->RunFrame();
      if (Ingame() && Ingame()->GetState() == IngameScene::State::Playing && moment()) {
        _engine->RunFrame();  // the frame drawn with the moment in it
        return static_cast<bool>(TestSupport::Shoot(*_engine, Artefact(name)));
      }
    }
    (void)bot;
    return false;
  }
  void Boot(Autoplay::AutoplayBot& bot) {
    Platform::Random::InitState(3);
    _engine->SetInputSource(&bot);
    IngameScene::SetDeveloperStart(1, 1);
    Platform::SceneLoader::LoadSceneNow("Boot");
  }
  void TearDown() override {
    if (_engine) _engine->SetInputSource(nullptr);
    WindowFixture::TearDown();
  }
  TestSupport::TempDataDir _dataDir;
};

TEST_F(BattleMoments, ACatchTheAimAndAHitReadOnScreen) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
  Boot(bot);
  // The weapon under the marker, close and slow, the hand reaching for it.
  EXPECT_TRUE(ShootWhen(bot, "battle_catch_540x960", [&] {
    if (Ingame()->GetPlayingPhase() != Phase::CatchControl) return false;
    for (const auto& w : bot.LastObservation().weapons)
      if (w.inFront && w.distance < 5.0f) return true;
    return false;
  }));
  // The counter marker on the thrower, who shows his outline.
  EXPECT_TRUE(ShootWhen(bot, "battle_aim_540x960", [&] {
    if (Ingame()->GetPlayingPhase() != Phase::CounterControl) return false;
    for (const auto& e : bot.LastObservation().enemies)
      if (e.outlined) return true;
    return false;
  }));
  // Just after the axe lands: the hit spark and the thrower going down.
  int wait = -1;
  EXPECT_TRUE(ShootWhen(bot, "battle_hit_540x960", [&] {
    if (wait < 0 && Ingame()->GetPlayingPhase() == Phase::CounterPlay) wait = 12;
    return wait >= 0 && --wait == 0;
  }));
}

TEST_F(BattleMoments, TheDamageFlashReadsOnScreen) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Clumsy(), 3);
  Boot(bot);
  int wait = -1;
  EXPECT_TRUE(ShootWhen(bot, "battle_damage_540x960", [&] {
    if (wait < 0 && Ingame()->GetIngameView()->IsDamageEffectPlaying()) wait = 6;
    return wait >= 0 && --wait == 0;
  }));
}

}  // namespace
