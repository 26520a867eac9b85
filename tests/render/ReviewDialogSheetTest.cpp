// The review dialog of desktop runs drawn in a real window over a bright scene, kept as PNGs under
// build/<flavour>/artefacts on a phone-shaped and on a wide window. Every label must fit its
// rectangle, the stars and the button must lie inside the panel, and the picture must show the
// gold stars on the light panel over the darkened game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/sdk/ReviewLocalService.h"
#include "platform/sdk/SdkTaskQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"

namespace {

using Platform::ReviewLocalService;
using Platform::UI::UIRect;

// Shows the local review dialog over a plain sky at two window sizes and checks its layout, then
// samples the colours of a screenshot. Each size gets an engine, backends, a camera and a review
// service of its own. The review is requested and launched as a game would do it, with frames run
// in between so that the request can finish and the dialog can appear. Geometry is checked before
// the picture, because the sample points are derived from the same rectangles.
const Platform::Color SKY{0.47f, 0.76f, 0.98f, 1.0f};

class ReviewDialogSheet : public TestSupport::WindowFixture {
 protected:
  ReviewDialogSheet() : WindowFixture(540, 960) {}
  // The service is dropped and the queued tasks are cleared before the base fixture tears down, so
  // neither outlasts what it was created with.
  void TearDown() override {
    Platform::ReviewService::SetInstance(nullptr);
    Platform::SdkTaskQueue::Clear();
    WindowFixture::TearDown();
  }

  std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  static UIRect ScreenRectOf(Platform::Node* node) {
    return node->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
  }

  TestSupport::TempDataDir _data;
};

TEST_F(ReviewDialogSheet, StarsAndNotNowOverTheGame) {
  struct Size {
    int w, h;
    const char* file;
  };
  for (const Size size :
       {Size{540, 960, "review_dialog_540x960.png"}, Size{1200, 900, "review_dialog_wide_1200x900.png"}}) {
    SCOPED_TRACE(size.file);
    // The previous round's service goes before its engine, the same order as in TearDown.
    Platform::ReviewService::SetInstance(nullptr);
    // Needed although the next statement assigns a new engine: make_unique builds the new one
    // before the assignment frees the old, so two engines would be alive at once.
    _engine.reset();
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = size.w, .windowHeight = size.h});
    ASSERT_FALSE(_engine->Headless());
    Platform::InstallBackends(*_engine);
    TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, SKY);

    auto service = std::make_unique<ReviewLocalService>();
    // Taken before the pointer is moved away; it stays usable until the instance is replaced at
    // the start of the next round or in TearDown.
    ReviewLocalService* review = service.get();
    Platform::ReviewService::SetInstance(std::move(service));
    const auto request = review->RequestReviewFlow();
    // The request finishes during a frame, not inside the call. Three frames are allowed, and the
    // assertion on info catches a request that has not delivered by then.
    for (int f = 0; f < 3 && !request->IsDone(); ++f) _engine->RunFrame();
    ASSERT_TRUE(request->info);
    review->LaunchReviewFlow(request->info);
    for (int f = 0; f < 3; ++f) _engine->RunFrame();
    ASSERT_NE(review->DialogNode(), nullptr);

    const glm::vec2 screen(static_cast<float>(size.w), static_cast<float>(size.h));
    const UIRect panel = ScreenRectOf(review->DialogNode()->Find("Panel"));
    EXPECT_GE(panel.min.x, 0.0f);
    EXPECT_GE(panel.min.y, 0.0f);
    EXPECT_LE(panel.Max().x, screen.x);
    EXPECT_LE(panel.Max().y, screen.y);
    std::vector<Platform::UI::Text*> texts;
    review->DialogNode()->GetComponentsInChildren(texts);
    // An exact count, so a label added to the dialog or lost from it is noticed here.
    ASSERT_EQ(texts.size(), 3u);
    for (Platform::UI::Text* text : texts) {
      SCOPED_TRACE(text->GetText());
      Platform::UI::RectTransform* rect = text->GetRectTransform();
      // Scales the preferred size to the font size really drawn: a height of 60 at size 50,
      // resolved to 40, needs 48.
      const glm::vec2 need = text->PreferredSize() * (text->ResolvedFontSize() / text->FontSize());
      EXPECT_LE(need.x, rect->Size().x + 1.0f) << "wider than its label";
      EXPECT_LE(need.y, rect->Size().y + 1.0f) << "taller than its label";
      const UIRect r = rect->ScreenRect();
      // Two opposite corners inside the panel put the whole upright rectangle inside it.
      EXPECT_TRUE(panel.Contains(r.min) && panel.Contains(r.Max()));
    }
    const UIRect title = ScreenRectOf(review->DialogNode()->Find("Panel/Title"));
    const UIRect message = ScreenRectOf(review->DialogNode()->Find("Panel/Message"));
    const UIRect notNow = ScreenRectOf(review->NotNowButton()->GetNode());
    EXPECT_FALSE(title.Overlaps(message));
    // Stars are numbered from 1, so the last one is STAR_COUNT itself.
    for (int stars = 1; stars <= ReviewLocalService::STAR_COUNT; ++stars) {
      const UIRect star = ScreenRectOf(review->StarButton(stars)->GetNode());
      EXPECT_TRUE(panel.Contains(star.min) && panel.Contains(star.Max())) << stars;
      EXPECT_FALSE(star.Overlaps(message)) << stars;
      EXPECT_FALSE(star.Overlaps(notNow)) << stars;
    }

    const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact(size.file));
    ASSERT_TRUE(pic);
    // Gold stars: strong red and green, little blue.
    const glm::vec3 star = pic.At(ScreenRectOf(review->StarButton(3)->GetNode()).Center());
    EXPECT_GT(star.x, 0.8f);
    EXPECT_GT(star.y, 0.5f);
    EXPECT_LT(star.z, 0.4f);
    // A light panel, and the sky beyond it darkened by the shade.
    const glm::vec3 panelColour = pic.At(panel.min + glm::vec2(panel.size.x * 0.5f, panel.size.y * 0.62f));
    EXPECT_GT(TestSupport::Luma(panelColour), 0.85f);
    // Halfway between the window's bottom edge and the panel, but at least 4 pixels up: a panel
    // starting at 200 gives 100, one starting at 6 gives 4 and not 3. The scene has no ground, so
    // the camera's sky colour is what lies there.
    const glm::vec3 shaded = pic.At(glm::vec2(screen.x * 0.5f, std::max(4.0f, panel.min.y * 0.5f)));
    // The shade has to take away more than 40% of the sky's brightness.
    EXPECT_LT(TestSupport::Luma(shaded), TestSupport::Luma(glm::vec3(SKY.x, SKY.y, SKY.z)) * 0.6f);
    // The button's label reads dark blue on the light grey button.
    const glm::vec3 button = pic.At(notNow.min + glm::vec2(notNow.size.x * 0.08f, notNow.size.y * 0.5f));
    EXPECT_GT(TestSupport::Luma(button), 0.75f);
  }
}

}  // namespace
