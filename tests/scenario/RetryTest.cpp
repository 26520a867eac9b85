// A lost section retried through the lose screen's tap: the retry's interstitial, then the scene
// loaded afresh on the same section with nothing of the lost one credited; the next retry shows no ad.
#include <gtest/gtest.h>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "meta/IngameView.h"
#include "meta/LoseResultView.h"
#include "platform/input/Input.h"
#include "support/IngameFlowFixture.h"

namespace {

using Project::IngameScene;
using State = IngameScene::State;
using Kind = Platform::AdPanelInfo::Kind;

class RetryTest : public TestSupport::IngameFlowFixture {
 protected:
  // Plays the section without touching the screen until its weapons have taken every hit point.
  bool LoseUntouched(IngameScene* scene) {
    scene->OnStartAction();
    return RunUntil([&] { return scene->GetState() == State::LoseResult; }, 60 * 90);
  }
  // A finger down and up in the middle of the screen.
  void TapScreen() {
    const glm::vec2 middle = glm::vec2(Platform::Input::ScreenSize()) * 0.5f;
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, middle);
    RunFrames(2);
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Up, middle);
    RunFrames(2);
  }
  // The next in-game scene at its home screen.
  IngameScene* Reloaded(const IngameScene* old) {
    const bool reached =
        RunUntil([&] { return Ingame() && Ingame() != old && Ingame()->GetState() == State::Home; }, 600);
    return reached ? Ingame() : nullptr;
  }
};

TEST_F(RetryTest, ALostSectionIsPlayedAgainAfterTheRetrysInterstitial) {
  IngameScene* scene = BootTo(1, 2);
  ASSERT_NE(scene, nullptr);
  const int coins = Data().CoinNumber;
  const int sectionsPlayed = Data().TotalSectionNumber;
  ASSERT_TRUE(LoseUntouched(scene)) << IngameScene::StateName(scene->GetState());
  ASSERT_TRUE(scene->GetIngameView()->GetLoseResultView()->GetNode()->ActiveInHierarchy());
  ASSERT_NE(scene->GetIngameView()->GetLoseResultView()->CauseText(), nullptr);
  EXPECT_EQ(scene->GetIngameView()->GetLoseResultView()->CauseText()->GetText(), "Out of hit points");

  TapScreen();
  EXPECT_EQ(scene->GetState(), State::ToNextScene);
  ASSERT_EQ(ShownAd(), Kind::Interstitial) << "the first retry of the player's history may show one";
  TapScreen();  // on the ad: the lose screen under it takes nothing
  WatchAdToItsEnd();
  scene = Reloaded(scene);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->CurrentSectionId(), 2);
  EXPECT_EQ(Data().SectionId, 2);
  EXPECT_EQ(Data().RetryInterstitialCandidateCount, 1);
  EXPECT_EQ(Data().CoinNumber, coins) << "nothing of the lost section is credited";
  EXPECT_EQ(Data().TotalSectionNumber, sectionsPlayed);

  // The second retry never shows one, whatever the spacing says.
  RunSeconds(21.0f);
  ASSERT_TRUE(LoseUntouched(scene));
  TapScreen();
  EXPECT_EQ(ShownAd(), Kind::None);
  scene = Reloaded(scene);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->CurrentSectionId(), 2);
  EXPECT_EQ(Data().RetryInterstitialCandidateCount, 2);
}

}  // namespace
