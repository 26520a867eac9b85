// The present result drawn in a real window from the shipped HUD, kept as PNGs under
// build/<flavour>/artefacts: the coin view with its roulette, the full box's offer with its
// count-down, and the opened box. Every label shown must fit its rectangle and lie on the screen.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "data/CommonData.h"
#include "meta/IngameView.h"
#include "meta/PresentResultCoinView.h"
#include "meta/PresentResultRewardView.h"
#include "meta/PresentResultView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

namespace {

using Platform::Node;
using Platform::UI::UIRect;
using RewardState = Project::PresentResultRewardView::State;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The tests share the steps of opening the HUD, waiting for a view to settle, checking its labels
// and shooting it. Opening is left to Open rather than SetUp, so each test calls it first and
// skips when it returns false.
class PresentResultSheet : public ::testing::Test {
 protected:
  // Returns false without a display, a window or the HUD template. _view is then still null, so
  // the test must go no further.
  bool Open() {
    if (!std::getenv("DISPLAY")) return false;
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
    if (_engine->Headless()) return false;
    Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
    Platform::InstallBackends(*_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    // Cleared before the play data is loaded, so that values saved by an earlier test cannot
    // change what the HUD shows.
    PlayerPrefs::Reset();
    _data = std::make_unique<Project::CommonData>();
    _data->LoadPlayData();
    TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, Platform::Color{0.47f, 0.76f, 0.98f, 1.0f});
    Node* viewNode = Platform::Templates::Instantiate("Ingame/UI/IngameView");
    if (!viewNode) return false;
    _view = viewNode->GetComponent<Project::IngameView>();
    _engine->RunFrame();
    _view->Initialize(3, 3, 3, false, *_data);
    _view->SetCoinNumber(1240);
    // Over a won section, as the game opens it: the playing HUD without its markers.
    _view->SetPlayingLayout(3);
    _view->Markers().HideCatchMarkers();
    _view->Markers().HideCounterMarkers();
    return true;
  }
  void TearDown() override { PlayerPrefs::Reset(); }
  std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  // Tests the condition before each frame, so one that already holds runs none. The frame limit
  // keeps a condition that never comes true from hanging the run, but reaching it is not reported:
  // callers must assert the condition again afterwards.
  template <class Pred>
  void RunUntil(Pred pred) {
    // A real window runs on the wall clock.
    for (int f = 0; f < 2000 && !pred(); ++f) _engine->RunFrame();
  }
  void ExpectLabelsReadable() {
    std::vector<Platform::UI::Text*> texts;
    _view->GetPresentResultView()->GetNode()->GetComponentsInChildren(texts);
    for (Platform::UI::Text* text : texts) {
      // Hidden labels may hold text that does not fit or lie off the screen; only what the player
      // can read counts.
      if (text->GetText().empty() || !text->GetNode()->ActiveInHierarchy()) continue;
      SCOPED_TRACE(text->GetNode()->PathName() + " \"" + text->GetText() + "\"");
      Platform::UI::RectTransform* rect = text->GetRectTransform();
      // The preferred size is scaled from the label's nominal font size to the one it is really
      // drawn at. Text 300 wide at size 40 but drawn at 30 needs 300 * 30 / 40 = 225.
      const glm::vec2 need = text->PreferredSize() * (text->ResolvedFontSize() / text->FontSize());
      EXPECT_LE(need.x, rect->Size().x + 1.0f) << "the text is wider than its label";
      EXPECT_LE(need.y, rect->Size().y + 1.0f) << "the text is taller than its label";
      // Fit is measured in the label's own units, position in window pixels; both allow one unit
      // for rounding.
      const UIRect onScreen = rect->ScreenRect();
      EXPECT_GE(onScreen.min.x, -1.0f);
      EXPECT_GE(onScreen.min.y, -1.0f);
      EXPECT_LE(onScreen.Max().x, WIDTH + 1.0f);
      EXPECT_LE(onScreen.Max().y, HEIGHT + 1.0f);
    }
  }
  // The offer shows the item's own picture, in its own colours: the mean colour of what the picture
  // frame shows over its backdrop is the mean colour of the thumbnail file.
  static void ExpectItemPicture(const Project::PresentResultRewardView* reward, const TestSupport::Picture& shot,
                                const std::string& sprite) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its later
    // steps.
    Platform::UI::Image* image = reward->ItemThumbnailImage();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->GetSprite().has_value());
    EXPECT_EQ(image->GetSprite()->name, sprite);
    const std::string file = std::string(CT_TEST_SOURCE_DIR) + "/assets/Common/UI/Thumbnails/" + sprite + ".png";
    TestSupport::Picture thumb;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the loop below can step four bytes at
    // a time; channels receives the file's own count and is not used.
    thumb.pixels.reset(stbi_load(file.c_str(), &thumb.w, &thumb.h, &channels, 4));
    ASSERT_TRUE(thumb) << file;
    glm::vec3 want(0);
    int opaque = 0;
    for (int i = 0; i < thumb.w * thumb.h; ++i) {
      const unsigned char* p = thumb.pixels.get() + static_cast<size_t>(i) * 4;
      // Only practically opaque pixels count, as the colour of a see-through one would not appear
      // unmixed on the screen.
      if (p[3] < 250) continue;
      want += glm::vec3(p[0], p[1], p[2]) / 255.0f;
      ++opaque;
    }
    // Also guards the division that follows.
    ASSERT_GT(opaque, 0);
    want /= static_cast<float>(opaque);
    const UIRect r = ScreenRectOf(image);
    // Taken two pixels in from the frame's corner, which relies on the item leaving that corner
    // clear.
    const glm::vec3 backdrop = shot.At(r.min + glm::vec2(2, 2));
    glm::vec3 seen(0);
    int covered = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.Max().y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.Max().x); ++x) {
        const glm::vec3 c = shot.At(x, y);
        // Pixels close to the backdrop are taken as backdrop, so parts of an item that nearly
        // match it drop out of the mean too.
        if (glm::length(c - backdrop) < 0.08f) continue;
        seen += c;
        ++covered;
      }
    // At least a twentieth of the frame must differ from the backdrop: more than 2000 pixels of a
    // 200 by 200 frame. This also keeps the next division from dividing by zero.
    ASSERT_GT(covered, static_cast<int>(r.size.x * r.size.y * 0.05f)) << "the picture frame shows nothing";
    seen /= static_cast<float>(covered);
    // The distance is taken over all three channels together, leaving some room for scaling and
    // blended edges while a clear tint or the wrong picture fails.
    EXPECT_LT(glm::length(seen - want), 0.12f) << "shown " << seen.x << " " << seen.y << " " << seen.z << ", file "
                                               << want.x << " " << want.y << " " << want.z;
  }
  // The component's node must carry a RectTransform; the result is not checked for null.
  static UIRect ScreenRectOf(const Platform::Component* c) {
    return c->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
  }

  // Declared first and so destroyed last: the data directory outlives the play data and the
  // engine.
  TestSupport::TempDataDir _dataDir;
  std::unique_ptr<Platform::Engine> _engine;
  std::unique_ptr<Project::CommonData> _data;
  Project::IngameView* _view = nullptr;
  // Passed to the view by address, so it is kept in the fixture rather than in a passing local. A
  // test that wants other values sets them before showing the result.
  Project::PresentBoxData _box{1, 3, 1};
};

TEST_F(PresentResultSheet, CoinViewWithTheRoulette) {
  if (!Open()) GTEST_SKIP() << "no display (run under xvfb-run)";
  // The callback ignores every event, so nothing reacts to the view but the test itself.
  _view->ShowPresentResult(&_box, 2, 0, 1, false, 1240, 100, 300, [](Project::PresentResultEvent, int) {});
  Project::PresentResultCoinView* coin = _view->GetPresentResultView()->GetCoinView();
  RunUntil([&] { return coin->EnoughButton()->GetNode()->ActiveInHierarchy(); });
  // Tells a button that appeared from a wait that ran out of frames.
  ASSERT_TRUE(coin->EnoughButton()->GetNode()->ActiveInHierarchy());
  ExpectLabelsReadable();
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("present_coin_roulette_540x960.png"));
  ASSERT_TRUE(pic);
  // The bonus and the plain buttons lie apart and on the screen; the bonus button is green.
  const UIRect bonus = ScreenRectOf(coin->BonusButton());
  const UIRect enough = ScreenRectOf(coin->EnoughButton());
  EXPECT_FALSE(bonus.Overlaps(enough));
  EXPECT_GT(enough.min.y, 0.0f);
  // Sampled at mid-width but only an eighth or so of the way up, to read the button's face clear
  // of the label: on a 200 by 80 button, about 10 pixels above its lower edge.
  const glm::vec3 green = pic.At(bonus.min + glm::vec2(bonus.size.x * 0.5f, bonus.size.y * 0.12f));
  EXPECT_GT(green.y, green.x + 0.2f);
}

TEST_F(PresentResultSheet, FullBoxOfferAndItsOpening) {
  if (!Open()) GTEST_SKIP() << "no display (run under xvfb-run)";
  _view->ShowPresentResult(&_box, 2, 2, 1, true, 0, 0, 0, [](Project::PresentResultEvent, int) {});
  Project::PresentResultRewardView* reward = _view->GetPresentResultView()->GetRewardView();
  RunUntil([&] { return reward->LoseRewardButton()->GetNode()->ActiveInHierarchy(); });
  ASSERT_EQ(reward->GetState(), RewardState::WaitingClicked);
  ExpectLabelsReadable();
  const TestSupport::Picture offer = TestSupport::Shoot(*_engine, Artefact("present_box_offer_540x960.png"));
  ASSERT_TRUE(offer);
  const UIRect claim = ScreenRectOf(reward->ClaimButton());
  const UIRect lose = ScreenRectOf(reward->LoseRewardButton());
  const UIRect countDown = ScreenRectOf(reward->CountDownText());
  EXPECT_FALSE(claim.Overlaps(lose));
  EXPECT_FALSE(claim.Overlaps(countDown));
  // Compared with the picture taken before the click, while the offer is still up. The name
  // follows the thumbnails' pattern of kind and three-digit id.
  ExpectItemPicture(reward, offer, "thumbnail_hand_002");

  reward->ClaimButton()->Click();
  // The callback does nothing on the click, so the test itself must tell the HUD to open the box.
  _view->OpenPresentResultReward();
  // A fixed number of frames rather than a state to wait for; on the wall clock, how far the
  // opening has come may differ between runs.
  for (int f = 0; f < 30; ++f) _engine->RunFrame();
  ExpectLabelsReadable();
  ASSERT_TRUE(TestSupport::Shoot(*_engine, Artefact("present_box_opened_540x960.png")));
}

TEST_F(PresentResultSheet, BoxGaugeAfterASection) {
  if (!Open()) GTEST_SKIP() << "no display (run under xvfb-run)";
  // Must be set before the view is shown. With this value the gauge's text is expected to end at
  // 50.
  _box.point = 4;
  // As the last throw of a won stage leaves it: the catch marker up, then a late call to show it again.
  _view->Markers().ShowCatchMarkers();
  _view->ShowPresentResult(&_box, 2, 1, 1, true, 0, 0, 0, [](Project::PresentResultEvent, int) {});
  _view->Markers().ShowCatchMarkers();
  Project::PresentResultRewardView* reward = _view->GetPresentResultView()->GetRewardView();
  // No button is clicked here: the view must reach its finished state by itself.
  RunUntil([&] { return reward->GetState() == RewardState::Finished; });
  ASSERT_EQ(reward->GetState(), RewardState::Finished);
  EXPECT_EQ(reward->PointText()->GetText(), "50");
  EXPECT_FALSE(_view->Markers().AnyMarkerSeen()) << "the crosshair must not show through the box panel";
  ExpectLabelsReadable();
  ASSERT_TRUE(TestSupport::Shoot(*_engine, Artefact("present_box_gauge_540x960.png")));
  ASSERT_TRUE(TestSupport::Shoot(*_engine, Artefact("present_box_without_marker_540x960.png")));
}

}  // namespace
