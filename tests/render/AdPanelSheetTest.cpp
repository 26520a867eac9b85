// The simulated ads drawn in a real window over a plain game backdrop, kept as PNGs under
// build/<flavour>/artefacts: an interstitial counting down and with its close button up, a rewarded
// video, and the banner at the bottom and at the top. Besides the pictures: a panel covers the whole
// screen, its close button is where the SDK says it is, and a banner covers its strip and no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/sdk/AdLocalService.h"
#include "platform/storage/DataDirectory.h"
#include "platform/time/Time.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"

namespace {

using Platform::AdLocalService;
using Platform::AdPanelInfo;

constexpr int WIDTH = 540, HEIGHT = 960;
const glm::vec3 SKY{0.47f, 0.76f, 0.98f};

class AdPanelSheet : public TestSupport::WindowFixture {
 protected:
  AdPanelSheet() : WindowFixture(WIDTH, HEIGHT) {}

  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, {SKY.x, SKY.y, SKY.z, 1.0f});
    auto local = std::make_unique<AdLocalService>();
    _sdk = local.get();
    Platform::AdService::SetInstance(std::move(local));
    AdLocalService::Settings settings;
    settings.interstitialSeconds = 1.0f;
    settings.rewardedSeconds = 5.0f;
    _sdk->Init("sheet");
    _sdk->SetSettings(settings);  // over the file Init read
    _sdk->LoadInterstitial();
    RunFor(1.0);
    ASSERT_TRUE(_sdk->IsSdkInitialized());
  }
  void TearDown() override {
    Platform::AdService::SetInstance(nullptr);
    WindowFixture::TearDown();
  }

  void RunFor(double seconds) {
    const double end = Platform::Time::UnscaledTimeSinceStart() + seconds;
    while (Platform::Time::UnscaledTimeSinceStart() < end) _engine->RunFrame();
  }
  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 0.08f; }

  // The panel's backdrop covers every corner of the screen, and its close button is where reported.
  void ExpectPanel(const TestSupport::Picture& pic, const AdPanelInfo& panel) {
    ASSERT_TRUE(pic);
    for (const glm::ivec2 corner : {glm::ivec2(4, 4), glm::ivec2(WIDTH - 5, 4), glm::ivec2(4, HEIGHT / 2)})
      EXPECT_LT(TestSupport::Luma(pic.At(corner.x, corner.y)), 0.15f) << corner.x << "," << corner.y;
    if (panel.closeButtonShown) {
      // The button is light; the cross drawn on it dark, so look beside the centre.
      const glm::vec2 p = panel.closeButtonScreenPoint + glm::vec2(-28.0f, 28.0f);
      EXPECT_GT(TestSupport::Luma(pic.At(p)), 0.8f);
    }
  }

  TestSupport::TempDataDir _dataDir;
  AdLocalService* _sdk = nullptr;
};

TEST_F(AdPanelSheet, InterstitialCountingDownThenClosable) {
  _sdk->ShowInterstitial();
  RunFor(0.1);
  AdPanelInfo panel = _sdk->ShownPanel();
  ASSERT_EQ(panel.kind, AdPanelInfo::Kind::Interstitial);
  EXPECT_FALSE(panel.closeButtonShown);
  ExpectPanel(TestSupport::Shoot(*_engine, Artefact("ad_interstitial_countdown.png")), panel);
  RunFor(1.0);
  panel = _sdk->ShownPanel();
  ASSERT_TRUE(panel.closeButtonShown);
  ExpectPanel(TestSupport::Shoot(*_engine, Artefact("ad_interstitial_closable.png")), panel);
  _sdk->CloseShownPanel();
  RunFor(0.1);
  // Gone: the game's backdrop shows again.
  const TestSupport::Picture after = TestSupport::Shoot(*_engine, Artefact("ad_interstitial_closed.png"));
  EXPECT_TRUE(Near(after.At(WIDTH / 2, HEIGHT - 10), SKY));
}

TEST_F(AdPanelSheet, RewardedVideo) {
  _sdk->ShowRewardedVideo();
  RunFor(0.1);
  const AdPanelInfo panel = _sdk->ShownPanel();
  ASSERT_EQ(panel.kind, AdPanelInfo::Kind::RewardedVideo);
  EXPECT_TRUE(panel.closeButtonShown);  // a rewarded video can be given up at any time
  ExpectPanel(TestSupport::Shoot(*_engine, Artefact("ad_rewarded_video.png")), panel);
}

TEST_F(AdPanelSheet, BannerAtTheBottomAndAtTheTop) {
  _sdk->LoadBanner(Platform::AdBannerSize::Banner, Platform::AdBannerPosition::Bottom);
  RunFor(0.5);
  ASSERT_TRUE(_sdk->IsBannerShown());
  const TestSupport::Picture bottom = TestSupport::Shoot(*_engine, Artefact("ad_banner_bottom.png"));
  ASSERT_TRUE(bottom);
  const glm::vec3 strip = bottom.At(6, 6);
  EXPECT_FALSE(Near(strip, SKY));
  EXPECT_GT(strip.x, 0.8f);                          // the yellow strip
  EXPECT_TRUE(Near(bottom.At(6, HEIGHT / 2), SKY));  // and the game above it

  // A second network run with the banner at the top.
  auto local = std::make_unique<AdLocalService>();
  _sdk = local.get();
  Platform::AdService::SetInstance(std::move(local));
  _sdk->Init("sheet");
  _sdk->LoadBanner(Platform::AdBannerSize::Banner, Platform::AdBannerPosition::Top);
  RunFor(1.5);
  ASSERT_TRUE(_sdk->IsBannerShown());
  const TestSupport::Picture top = TestSupport::Shoot(*_engine, Artefact("ad_banner_top.png"));
  ASSERT_TRUE(top);
  EXPECT_GT(top.At(6, HEIGHT - 7).x, 0.8f);
  EXPECT_TRUE(Near(top.At(6, HEIGHT / 2), SKY));
  _sdk->HideBanner();
  RunFor(0.1);
  EXPECT_TRUE(Near(TestSupport::Shoot(*_engine, Artefact("ad_banner_hidden.png")).At(6, HEIGHT - 7), SKY));
}

}  // namespace
