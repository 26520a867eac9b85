// The scene framework: the boot into "Ingame" behind fades and the loading scene, and its edge cases.
#include <gtest/gtest.h>

#include <memory>

#include "battle/IngameScene.h"
#include "frame/SceneManager.h"
#include "frame/TemplateScene.h"
#include "frame/Transition.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/templates/SceneLoader.h"
#include "platform/time/Time.h"
#include "support/GameFixture.h"
#include "support/TempAssets.h"
#include "vorn/scene/SceneManager.h"
#include "vorn/touch/TouchUtility.h"

namespace {

using Vorn::SceneManagement::SceneManager;

// The helpers look their objects up again at every call, so what they return follows scene
// changes; a pointer kept from before a change may be stale.
class SceneFlowTest : public TestSupport::GameFixture {
 protected:
  // Null until a manager exists and its primary scene is an in-game one, so it doubles as the sign
  // that the change to "Ingame" has happened. Predicates test it before asking for the state.
  Project::IngameScene* Ingame() {
    auto* m = SceneManager::Instance();
    return m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  // Counts the persistent scene's top-level nodes with exactly this name; children and nodes of
  // other scenes don't count.
  int CountRoots(const char* name) {
    int n = 0;
    Platform::Scene* p = _engine.GetWorld().PersistentScene();
    for (size_t i = 0; i < p->RootCount(); ++i) n += p->GetRoot(i)->Name() == name ? 1 : 0;
    return n;
  }
  // Has no null check, so a controller must have been created first. The namespace is spelled out
  // because the plain SceneManager here means Vorn's.
  Project::Transition* Fader() { return Project::SceneManager::Instance()->CommonData->Transition.Get(); }
};

TEST_F(SceneFlowTest, BootReachesIngameHomeThroughTheLoadingScene) {
  // The capture starts before the load, or the first awaited line would be missed.
  Platform::Log::Capture log;
  Platform::SceneLoader::LoadSceneNow("Boot");
  ASSERT_TRUE(RunUntil([&] { return Ingame() && Ingame()->GetState() == Project::IngameScene::State::Home; }, 400));
  // Home is reached before the loading screen is hidden; let the last fade finish.
  ASSERT_TRUE(RunUntil([&] { return !Fader()->GetImage()->Enabled(); }, 60));
  EXPECT_EQ(_engine.GetWorld().GetSceneByName("Boot"), nullptr);
  EXPECT_EQ(_engine.GetWorld().GetSceneByName("Loading"), nullptr);
  EXPECT_NE(_engine.GetWorld().GetSceneByName("Ingame"), nullptr);
  const char* order[] = {"Boot scene started",      "Scene \"Loading\" added", "Scene \"Ingame\" loaded",
                         "Scene \"Boot\" unloaded", "In-game state Home",      "Scene \"Loading\" removed"};
  // The index moves on only when an entry contains the text awaited next, so unrelated lines may
  // lie between. If Home were logged before "Boot" was unloaded, it would be passed over at 3, and
  // the index would stop at 4, which the failure message then names.
  size_t at = 0;
  for (const auto& e : log.Entries())
    if (at < std::size(order) && e.text.find(order[at]) != std::string::npos) ++at;
  EXPECT_EQ(at, std::size(order)) << "missing or out of order: " << (at < std::size(order) ? order[at] : "");
  EXPECT_EQ(CountRoots("Root"), 1);
}

TEST_F(SceneFlowTest, OnlyTheFirstControllerBuildsTheRoot) {
  Platform::Node::Create("A")->AddComponent<Project::TemplateScene>();
  auto* first = SceneManager::Instance();
  Platform::Node::Create("B")->AddComponent<Project::TemplateScene>();
  EXPECT_EQ(SceneManager::Instance(), first);
  EXPECT_EQ(CountRoots("Root"), 1);
}

TEST_F(SceneFlowTest, GotoNextSceneTwiceStartsOneChange) {
  auto* scene = Platform::Node::Create("Template")->AddComponent<Project::TemplateScene>();
  RunFrames(30);
  scene->GotoNextScene("Ingame");
  // No frame has run since the first request, so this one arrives while that change is still
  // pending.
  scene->GotoNextScene("Ingame");
  ASSERT_TRUE(RunUntil([&] { return Ingame() != nullptr; }, 200));
  // Gives a second change time to show itself; counting at once could miss it.
  RunFrames(60);
  int ingameScenes = 0;
  for (size_t i = 0; i < _engine.GetWorld().SceneCount(); ++i)
    ingameScenes += _engine.GetWorld().GetSceneAt(i)->Name() == "Ingame" ? 1 : 0;
  EXPECT_EQ(ingameScenes, 1);
}

TEST_F(SceneFlowTest, AFadeRestartedMidwayTakesTheNewDirectionAndCallback) {
  Platform::Node::Create("Template")->AddComponent<Project::TemplateScene>();
  RunFrames(40);
  Project::Transition* fader = Fader();
  int first = 0, second = 0;
  fader->Show([&] { ++first; });
  // Six frames are 0.1 s, half of the 0.2 s fade, hence an alpha near 0.5.
  RunFrames(6);
  const float alphaMidway = fader->GetImage()->GetColor().a;
  EXPECT_NEAR(alphaMidway, 0.5f, 0.02f);
  fader->Hide([&] { ++second; });
  // The restart takes the full time, not the half that was left: 11 frames (about 0.183 s) are too
  // few and the 12th ends it.
  EXPECT_FLOAT_EQ(fader->Timer(), Project::Transition::FADE_TIME);
  RunFrames(11);
  EXPECT_EQ(second, 0);
  _engine.RunFrame();  // 12 frames of 1/60 s make 0.2 s
  EXPECT_EQ(first, 0) << "the replaced fade's callback never runs";
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(fader->GetImage()->Enabled());
  RunFrames(5);
  EXPECT_EQ(second, 1) << "a finished fade calls back once";
}

TEST_F(SceneFlowTest, HideLoadingWithoutALoadingSceneStillFadesOutAndIn) {
  auto* scene = Platform::Node::Create("Template")->AddComponent<Project::TemplateScene>();
  RunFrames(40);  // the scene's own load has hidden the loading screen
  ASSERT_FALSE(Fader()->GetImage()->Enabled());
  auto h = scene->StartRoutine(scene->HideLoading());
  // Still inside the fade out, which takes 12 frames; the routine ends only after the fade back
  // in.
  RunFrames(6);
  EXPECT_TRUE(Fader()->IsShow());
  ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 60));
  EXPECT_FALSE(Fader()->IsShow());
  EXPECT_FALSE(Fader()->GetImage()->Enabled());
}

TEST_F(SceneFlowTest, ATouchHeldAcrossASceneChangeDoesNotReachTheNewScene) {
  auto* scene = Platform::Node::Create("Template")->AddComponent<Project::TemplateScene>();
  RunFrames(30);
  scene->GotoNextScene("Ingame");
  // No Up is ever fed, so the finger is still held when the new scene takes over.
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, {100, 100});
  ASSERT_TRUE(RunUntil([&] { return Ingame() != nullptr; }, 200));
  EXPECT_EQ(Vorn::TouchUtility::Instance()->GetTouchState(0), Vorn::TouchState::None)
      << "the held finger was reset when the scene changed";
  // A further frame with the finger still held must not turn it into a fresh press.
  _engine.RunFrame();
  EXPECT_NE(Vorn::TouchUtility::Instance()->GetTouchState(0), Vorn::TouchState::Down);
}

TEST_F(SceneFlowTest, ASceneWithoutAControllerYieldsNoneAndSaysWhich) {
  TestSupport::TempAssets assets;
  assets.Write("Scenes/Bare", R"({"roots": [{"name": "SomethingElse"}]})");
  Platform::Node::Create("Template")->AddComponent<Project::TemplateScene>();
  RunFrames(40);
  Platform::Log::Capture log;
  SceneManager::Instance()->ChangePrimaryScene("Bare");
  RunFrames(5);
  // The previous controller isn't kept as a fallback, so users of the current primary scene have
  // to expect null.
  EXPECT_EQ(SceneManager::Instance()->CurrentPrimaryScene(), nullptr);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Scene \"Bare\" has no controller"));
}

}  // namespace
