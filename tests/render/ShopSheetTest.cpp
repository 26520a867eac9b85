// The shop drawn in a real window from the shipped HUD at a phone's size and at a large one, kept
// as PNGs under build/<flavour>/artefacts: every tab, a locked and an unaffordable thumbnail, the
// turning preview, the purchase celebration and the clear screen's celebration. The pictures are
// checked where a fault would show: the preview and the particles must actually reach the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameComponents.h"
#include "data/CommonData.h"
#include "meta/IngameView.h"
#include "meta/ShopFlow.h"
#include "meta/ShopItemTabView.h"
#include "meta/ShopView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseNames.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

namespace {

using Project::ItemType;

// Wears nothing and pays every video at once.
class SheetWorld final : public Project::IShopWorld {
 public:
  void WearHand(int, int) override {}
  void WearArrow(int) override {}
  // Grants the reward synchronously: `onRewarded` has already run by the time this returns. The
  // last callback is ignored, so no test here takes the path it stands for.
  void OpenRewardedAd(int, std::function<void()> onRewarded, std::function<void()>) override { onRewarded(); }
  void SetBannerShown(bool) override {}
};

struct WindowSize {
  int width;
  int height;
};

void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

class ShopSheet : public ::testing::TestWithParam<WindowSize> {
 protected:
  // Builds the whole scene in a fixed order: engine, asset roots, component registration, play
  // data, camera, HUD, then the shop flow on top. Both tests skip when it returns false, so they
  // must call it before touching `_flow` or `_view`, which stay null until then.
  bool Open(int coins) {
    if (!std::getenv("DISPLAY")) return false;
    const WindowSize size = GetParam();
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = size.width, .windowHeight = size.height});
    // A window was asked for, but the engine can still come up headless even with DISPLAY set, and
    // then there is nothing to photograph.
    if (_engine->Headless()) return false;
    Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
    Platform::InstallBackends(*_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    // The reset comes before the load so that progress from an earlier test does not leak in. The
    // coins are set after the load, which could otherwise overwrite them.
    PlayerPrefs::Reset();
    _data = std::make_unique<Project::CommonData>();
    _data->LoadPlayData();
    _data->CoinNumber = coins;
    TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, Platform::Color{0.47f, 0.76f, 0.98f, 1.0f});
    Platform::Node* viewNode = Platform::Templates::Instantiate("Ingame/UI/IngameView");
    if (!viewNode) return false;
    _view = viewNode->GetComponent<Project::IngameView>();
    _engine->RunFrame();
    _view->Initialize(3, 1, 3, false, *_data);
    _view->SetCoinNumber(coins);
    _view->SetHomeLayout(*_data, nullptr, nullptr, nullptr);
    _flow = std::make_unique<Project::ShopFlow>(*_data, Platform::Ref<Project::IngameView>(_view), _world);
    _flow->Open();
    RunFrames(3);
    return true;
  }
  // Runs after a skipped test too, when `_flow` may still be null; resetting it is harmless then.
  // The flow goes first, while the data, view and world it was given still exist.
  void TearDown() override {
    _flow.reset();
    PlayerPrefs::Reset();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) _engine->RunFrame();
  }
  // The window size is part of the name, so the two sizes do not overwrite each other:
  // shop_hands_540x960.png beside shop_hands_1440x2560.png.
  std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    const WindowSize size = GetParam();
    return (dir / (name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")).string();
  }
  // How much of the screen's top part (where the preview turns) differs from the sky behind it.
  static float PreviewCoverage(const TestSupport::Picture& shot) {
    // Rows count upward from the bottom, so the sky sample at h - 4 lies near the top edge. A 540
    // x 960 picture is read at x 135 to 403 and y 672 to 948 in steps of 4, which is 68 x 70 =
    // 4760 points; passing the tests' 0.02 takes at least 96 differing ones.
    int differing = 0, total = 0;
    const glm::vec3 sky = shot.At(shot.w / 10, shot.h - 4);
    for (int y = shot.h * 7 / 10; y < shot.h - 8; y += 4)
      for (int x = shot.w / 4; x < shot.w * 3 / 4; x += 4) {
        ++total;
        if (glm::length(shot.At(x, y) - sky) > 0.15f) ++differing;
      }
    return total ? static_cast<float>(differing) / static_cast<float>(total) : 0.0f;
  }

  // Members are destroyed in reverse order, so this directory outlives the engine and the play
  // data declared after it.
  TestSupport::TempDataDir _dataDir;
  std::unique_ptr<Platform::Engine> _engine;
  std::unique_ptr<Project::CommonData> _data;
  Project::IngameView* _view = nullptr;
  SheetWorld _world;
  std::unique_ptr<Project::ShopFlow> _flow;
};

TEST_P(ShopSheet, EveryTabWithLockedAndUnaffordableItemsAndTheTurningPreview) {
  if (!Open(250)) GTEST_SKIP() << "no display (run under xvfb-run)";
  // Indexed by tab number, so the order must follow the tabs and there must be a name for each of
  // TAB_NUMBER.
  const char* names[] = {"shop_hands", "shop_bracelets", "shop_arrows", "shop_rare"};
  for (int tab = 0; tab < Project::ShopView::TAB_NUMBER; ++tab) {
    SCOPED_TRACE(names[tab]);
    _flow->OnShopEvent(Project::ShopEvent::SelectTab, tab, 0);
    RunFrames(2);
    const TestSupport::Picture shot = TestSupport::Shoot(*_engine, Artefact(names[tab]));
    ASSERT_TRUE(shot);
    // The event went to the flow, but the check reads the view, so this proves the flow passed the
    // tab change on.
    EXPECT_EQ(_view->GetShopView()->CurrentTab(), _view->GetShopView()->ItemTab(tab));
    EXPECT_GT(PreviewCoverage(shot), 0.02f) << "the preview shows nothing";
  }
  // The preview turns by the clock: a second later it shows another side.
  const TestSupport::Picture before = TestSupport::Shoot(*_engine, Artefact("shop_preview_a"));
  RunFrames(30);
  const TestSupport::Picture after = TestSupport::Shoot(*_engine, Artefact("shop_preview_b"));
  // Same grid as PreviewCoverage, but comparing the two pictures point by point instead of against
  // the sky.
  int changed = 0;
  for (int y = before.h * 7 / 10; y < before.h - 8; y += 4)
    for (int x = before.w / 4; x < before.w * 3 / 4; x += 4)
      if (glm::length(before.At(x, y) - after.At(x, y)) > 0.1f) ++changed;
  EXPECT_GT(changed, 10) << "the preview does not turn";
}

TEST_P(ShopSheet, ThePurchaseCelebrationAndTheClearScreensCelebrationBurstOverTheInterface) {
  if (!Open(5000)) GTEST_SKIP() << "no display (run under xvfb-run)";
  _flow->OnShopEvent(Project::ShopEvent::SelectTab, Project::ShopView::TAB_ID_RARE, 0);
  RunFrames(2);
  const TestSupport::Picture calm = TestSupport::Shoot(*_engine, Artefact("shop_rare_affordable"));
  _flow->BuyItem(static_cast<int>(ItemType::Bracelet), 10);
  // Stops here if the purchase did not go through, since there would be no celebration to look
  // for.
  ASSERT_EQ(_flow->LastPurchase().itemId, 10);
  RunFrames(12);
  const TestSupport::Picture party = TestSupport::Shoot(*_engine, Artefact("shop_purchase_celebration"));
  ASSERT_TRUE(calm && party);
  // The burst covers part of the panel it celebrates.
  int changed = 0, total = 0;
  for (int y = party.h / 5; y < party.h * 3 / 5; y += 4)
    for (int x = 0; x < party.w; x += 4) {
      ++total;
      if (glm::length(calm.At(x, y) - party.At(x, y)) > 0.2f) ++changed;
    }
  // At 540 x 960 the grid has 135 x 96 = 12960 points, and the integer division gives 64, so at
  // least 65 must change.
  EXPECT_GT(changed, total / 200) << "no particles over the panel";

  _flow->OnShopEvent(Project::ShopEvent::Closed, 0, 0);
  _view->SetPlayingLayout(1);
  _view->SetClearResultLayout(nullptr);
  RunFrames(12);
  // Only checks that a picture was taken; its content is left to the eye.
  ASSERT_TRUE(TestSupport::Shoot(*_engine, Artefact("clear_celebration")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopSheet, ::testing::Values(WindowSize{540, 960}, WindowSize{1440, 2560}),
                         TestSupport::CaseName());

}  // namespace
