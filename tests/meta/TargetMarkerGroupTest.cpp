#include "meta/TargetMarkerGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/IngameRule.h"
#include "meta/HudFixture.h"
#include "meta/TargetMarker.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"

namespace {

using HudTest::HudFixture;
using Project::CharacterPart;
using Project::IngameRule;
using Project::IngameView;
using Project::TargetMarker;
using Project::TargetMarkerGroup;

// The shipped HUD on a 1080 x 1920 screen: one screen pixel is one canvas unit and the canvas centre
// is the screen point (540, 960). The game camera stands at the origin looking along +z.
class TargetMarkerGroupTest : public HudFixture {
 protected:
  static constexpr glm::vec2 SCREEN_CENTER{540.0f, 960.0f};

  TargetMarkerGroupTest() {
    Platform::Node* cameraNode = Platform::Node::Create("GameCamera");
    _camera = cameraNode->AddComponent<Platform::Camera>();
    _camera->SetMain(true);
    _hand = Platform::Node::Create("RightHand");
  }

  // The view as a battle sees it: initialised, in the playing layout, the catch marker shown.
  TargetMarkerGroup* Playing() {
    _view = BuildView();
    if (!_view) return nullptr;
    _view->Initialize(1, 1, 3, false, *_data);
    _view->SetPlayingLayout(1);
    _view->Markers().ShowCatchMarkers();
    RunFrames(1);
    return &_view->Markers();
  }

  static glm::vec2 Local(const TargetMarker* marker) {
    const glm::vec3 p = marker->GetNode()->LocalPosition();
    return {p.x, p.y};
  }
  static float Alpha(const TargetMarker* marker) { return marker->GetImage()->GetColor().a; }

  Platform::Camera* _camera = nullptr;
  Platform::Node* _hand = nullptr;
  IngameView* _view = nullptr;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(TargetMarkerGroupTest, TheShippedViewHoldsOneCatchMarkerAndFiveCounterMarkersAllHiddenAtFirst) {
  _view = BuildView();
  ASSERT_NE(_view, nullptr);
  TargetMarkerGroup* group = &_view->Markers();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->CatchMarker(), nullptr);
  ASSERT_NE(group->CatchMarker()->GetImage(), nullptr);
  ASSERT_NE(group->CounterMarker(0), nullptr);
  // The authored colours are what the markers fade back to, though they are set up before they wake.
  const Platform::Color catchColor = group->CatchMarker()->GetImage()->GetColor();
  const Platform::Color counterColor = group->CounterMarker(0)->GetImage()->GetColor();
  _view->Initialize(1, 1, 3, false, *_data);
  EXPECT_EQ(group->CatchMarker()->ImageColor(), catchColor);
  EXPECT_EQ(group->CounterMarker(0)->ImageColor(), counterColor);
  EXPECT_EQ(group->CatchMarker()->Part(), CharacterPart::RightCatch);
  ASSERT_EQ(group->CounterMarkerCount(), IngameRule::COUNTER_MARKER_MAX_NUMBER);
  for (int i = 0; i < group->CounterMarkerCount(); ++i) {
    ASSERT_NE(group->CounterMarker(i), nullptr) << i;
    EXPECT_TRUE(group->CounterMarker(i)->IsInitialized()) << i;
    EXPECT_FALSE(Shown(group->CounterMarker(i))) << i;
  }
  EXPECT_FALSE(Shown(group));
  EXPECT_FLOAT_EQ(Alpha(group->CatchMarker()), 0.0f);
  EXPECT_EQ(_view->Markers().CounterMarkerVisibleCount(), 0);

  // The playing layout brings the group on; the catch marker shows once it is faded in.
  _view->SetPlayingLayout(1);
  EXPECT_TRUE(Shown(group));
  _view->Markers().ShowCatchMarkers();
  RunFrames(1);
  EXPECT_TRUE(Shown(group->CatchMarker()));
  EXPECT_GT(Alpha(group->CatchMarker()), 0.9f);
}

TEST_F(TargetMarkerGroupTest, TheMarkerStartsUpRightOfTheFingerAndRunsTwoPointThreeFiveTimesAsFar) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  const TargetMarker* marker = group->CatchMarker();
  struct Case {
    glm::vec2 start, touch, markerScreen;
  };
  const Case cases[] = {
      {{300, 400}, {300, 400}, {420, 580}},     // touch and hold still: 120 right, 180 up
      {{300, 400}, {310, 400}, {443.5f, 580}},  // 10 px right moves the marker 23.5 px
      {{300, 400}, {300, 390}, {420, 556.5f}},  // and 10 px down 23.5 px down
      {{500, 800}, {460, 840}, {526, 1074}},    // both at once, from elsewhere
  };
  for (const Case& c : cases) {
    _view->Markers().StartDrag(CharacterPart::RightCatch, c.start, _hand);
    _view->Markers().UpdateDrag(c.touch, _hand);
    ExpectNear(marker->MarkerScreenPosition(), c.markerScreen, "screen");
    ExpectNear(Local(marker), c.markerScreen - SCREEN_CENTER, "canvas");
    // The hand hangs one unit in front of the camera, exactly under the marker.
    const glm::vec3 onScreen = _camera->WorldToScreenPoint(_hand->Position());
    ExpectNear({onScreen.x, onScreen.y}, c.markerScreen, "hand");
    EXPECT_NEAR(onScreen.z, TargetMarker::ADJUST_TARGET_DISTANCE, 1e-4f);
    _view->Markers().EndDrag();
  }
}

TEST_F(TargetMarkerGroupTest, CounterMarkersHangInTheirFormationBesideTheDraggedCatchMarker) {
  struct Case {
    bool boss;
    int count;
    std::vector<glm::vec2> offsets;  // in steps of 42 canvas units
  };
  const Case cases[] = {
      {false, 1, {{0, 0}}},
      {false, 4, {{-1.66f, 0}, {1.66f, 0}, {-5, 0}, {5, 0}}},
      {true, 4, {{0, -1.66f}, {0, 1.66f}, {0, -5}, {0, 5}}},
      {false, 5, {{0, 0}, {-3, 0}, {3, 0}, {-6, 0}, {6, 0}}},
  };
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  for (const Case& c : cases) {
    _view->Markers().HideCounterMarkers();
    _view->Markers().StartDrag(CharacterPart::RightCatch, {400, 500}, _hand);
    for (int i = 0; i < c.count; ++i) _view->Markers().AddAndShowCounterMarker(c.boss);
    _view->Markers().UpdateDrag({420, 530}, _hand);
    ASSERT_EQ(_view->Markers().CounterMarkerVisibleCount(), c.count);
    // 100 left of and 180 above the catch marker, then the table.
    const glm::vec2 anchor = Local(group->CatchMarker()) + glm::vec2(-100, 180);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_TRUE(Shown(group->CounterMarker(i))) << i;
      ExpectNear(Local(group->CounterMarker(i)), anchor + c.offsets[static_cast<size_t>(i)] * 42.0f,
                 c.boss ? "boss" : "turn");
    }
    for (int i = c.count; i < group->CounterMarkerCount(); ++i) EXPECT_FALSE(Shown(group->CounterMarker(i))) << i;
    _view->Markers().EndDrag();
  }
}

TEST_F(TargetMarkerGroupTest, ASixthCatchAddsNoMarkerAndHidingClearsTheCount) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  _view->Markers().StartDrag(CharacterPart::RightCatch, {400, 500}, _hand);
  for (int i = 0; i < 6; ++i) _view->Markers().AddAndShowCounterMarker(false);
  EXPECT_EQ(_view->Markers().CounterMarkerVisibleCount(), 5);
  // The formation stays the five-marker one.
  EXPECT_EQ(group->CounterMarkerElementOffsets().size(), 5u);
  const glm::vec2 anchor = Local(group->CatchMarker()) + glm::vec2(-100, 180);
  ExpectNear(Local(group->CounterMarker(4)), anchor + glm::vec2(6 * 42, 0), "fifth");

  _view->Markers().HideCounterMarkers();
  EXPECT_EQ(_view->Markers().CounterMarkerVisibleCount(), 0);
  for (int i = 0; i < group->CounterMarkerCount(); ++i) EXPECT_FALSE(Shown(group->CounterMarker(i))) << i;
  _view->Markers().AddAndShowCounterMarker(false);
  EXPECT_EQ(_view->Markers().CounterMarkerVisibleCount(), 1);
}

TEST_F(TargetMarkerGroupTest, MarkersFadeInAfterOneUnseenFrameAndHideByColourAlone) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  TargetMarker* catchMarker = group->CatchMarker();
  const float shownAlpha = catchMarker->ImageColor().a;
  ASSERT_GT(shownAlpha, 0.9f);

  _view->Markers().HideCatchMarkers();
  EXPECT_FLOAT_EQ(Alpha(catchMarker), 0.0f);
  EXPECT_TRUE(Shown(catchMarker));  // still on: a drag through a hide goes on

  _view->Markers().ShowCatchMarkers();
  EXPECT_FLOAT_EQ(Alpha(catchMarker), 0.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Alpha(catchMarker), shownAlpha);
  EXPECT_EQ(catchMarker->GetImage()->GetColor(), catchMarker->ImageColor());

  // A hide in the frame of a show wins: the waiting fade must not bring the marker back.
  _view->Markers().ShowCatchMarkers();
  _view->Markers().SetCatchMarkersTransparent();
  RunFrames(2);
  EXPECT_FLOAT_EQ(Alpha(catchMarker), 0.0f);

  // A second initialisation (a faded marker) keeps the authored colour to fade back to.
  _view->Initialize(1, 1, 3, false, *_data);
  EXPECT_FLOAT_EQ(catchMarker->ImageColor().a, shownAlpha);

  _view->SetPlayingLayout(1);
  _view->Markers().AddAndShowCounterMarker(false);
  const TargetMarker* counter = group->CounterMarker(0);
  EXPECT_FLOAT_EQ(Alpha(counter), 0.0f);
  RunFrames(1);
  EXPECT_EQ(counter->GetImage()->GetColor(), counter->ImageColor());
}

TEST_F(TargetMarkerGroupTest, AMarkerShownWhileTheGroupIsOffIsVisibleOnceTheGroupComesOn) {
  _view = BuildView();
  ASSERT_NE(_view, nullptr);
  _view->Initialize(1, 1, 3, false, *_data);
  TargetMarkerGroup* group = &_view->Markers();
  ASSERT_NE(group, nullptr);
  ASSERT_FALSE(Shown(group));
  _view->Markers().ShowCatchMarkers();
  _view->Markers().AddAndShowCounterMarker(false);
  _view->SetPlayingLayout(1);
  RunFrames(1);
  EXPECT_EQ(group->CatchMarker()->GetImage()->GetColor(), group->CatchMarker()->ImageColor());
  EXPECT_EQ(group->CounterMarker(0)->GetImage()->GetColor(), group->CounterMarker(0)->ImageColor());
}

TEST_F(TargetMarkerGroupTest, TheRaysThroughTheMarkersHitWhatIsUnderThemOnScreen) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  // A small box 2 units out, up and to the right of the screen centre, and one far out behind it.
  auto makeBox = [](const char* name, glm::vec3 position) {
    Platform::Node* node = Platform::Node::Create(name);
    node->SetPosition(position);
    node->AddComponent<Platform::BoxCollider>()->SetSize(glm::vec3(0.1f));
    return node;
  };
  const Platform::Node* nearBox = makeBox("Near", {0.3f, 0.5f, 2.0f});
  const Platform::Node* farBox = makeBox("Far", {-0.6f, 0.2f, 6.0f});
  RunFrames(1);
  const glm::vec3 nearScreen = _camera->WorldToScreenPoint(nearBox->Position());
  const glm::vec3 farScreen = _camera->WorldToScreenPoint(farBox->Position());

  // Drag so that the catch marker sits on the near box: the finger is 120 left of and 180 below it.
  const glm::vec2 finger = glm::vec2(nearScreen.x, nearScreen.y) - IngameRule::CATCH_MARKER_OFFSET;
  std::array<Platform::RaycastHit, 16> hits{};
  EXPECT_EQ(_view->Markers().RaycastNonAllocFromCatchMarker(hits), 0);  // no finger, no catch
  _view->Markers().StartDrag(CharacterPart::RightCatch, finger, _hand);
  ASSERT_EQ(_view->Markers().RaycastNonAllocFromCatchMarker(hits), 1);
  EXPECT_EQ(hits[0].GetNode(), nearBox);

  // The catch ray is short: the far box under the marker is out of reach.
  const glm::vec2 farFinger = glm::vec2(farScreen.x, farScreen.y) - IngameRule::CATCH_MARKER_OFFSET;
  _view->Markers().StartDrag(CharacterPart::RightCatch, farFinger, _hand);
  EXPECT_EQ(_view->Markers().RaycastNonAllocFromCatchMarker(hits), 0);

  // A counter marker's camera ray goes through whatever it covers, near or far.
  _view->Markers().AddAndShowCounterMarker(false);
  _view->Markers().UpdateCounterMarkerForRapidFire({farScreen.x, farScreen.y});
  const Platform::Ray ray = _view->Markers().CounterMarkerPointToRay(0);
  Platform::RaycastHit hit;
  ASSERT_TRUE(Platform::Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.GetNode(), farBox);
  // An index without a marker gives a harmless default ray rather than a fault.
  EXPECT_EQ(_view->Markers().CounterMarkerPointToRay(9).direction, glm::vec3(0, 0, 1));
}

TEST_F(TargetMarkerGroupTest, WithoutADragInProgressNothingMoves) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  const TargetMarker* marker = group->CatchMarker();
  const glm::vec2 before = Local(marker);
  const glm::vec3 handBefore = _hand->Position();

  _view->Markers().UpdateDrag({700, 700}, _hand);
  _view->Markers().AdjustTargetFromMarkerPosition(_hand);
  ExpectNear(Local(marker), before, "never started");
  EXPECT_EQ(_hand->Position(), handBefore);
  ExpectNear(_view->Markers().GetCatchMarkerPosition(), {0, 0}, "position");

  // After a release the next move does nothing either, and the catch marker's place stays readable.
  _view->Markers().StartDrag(CharacterPart::RightCatch, {300, 300}, _hand);
  ExpectNear(_view->Markers().GetCatchMarkerPosition(), {420 - 540, 480 - 960}, "dragged");
  _view->Markers().EndDrag();
  const glm::vec2 released = Local(marker);
  _view->Markers().UpdateDrag({800, 200}, _hand);
  ExpectNear(Local(marker), released, "released");
  EXPECT_FALSE(group->IsDragging());

  // A part that no shown marker has starts no drag.
  _view->Markers().StartDrag(CharacterPart::LeftCatch, {300, 300}, _hand);
  EXPECT_FALSE(group->IsDragging());
}

TEST_F(TargetMarkerGroupTest, ADragCannotStartBeforeTheCatchMarkersAreFirstShown) {
  _view = BuildView();
  ASSERT_NE(_view, nullptr);
  _view->Initialize(1, 1, 3, false, *_data);
  _view->SetPlayingLayout(1);
  _view->Markers().StartDrag(CharacterPart::RightCatch, {300, 300}, _hand);
  EXPECT_FALSE(_view->Markers().IsDragging());
  _view->Markers().SetEnableDrag(true);  // no current markers: nothing to store it on, and no fault
  _view->Markers().ShowCatchMarkers();
  _view->Markers().SetEnableDrag(true);
  EXPECT_TRUE(_view->Markers().CatchMarker()->IsDragEnabled());
}

TEST_F(TargetMarkerGroupTest, AFingerOffTheScreenKeepsTheMarkerOnItsEdgeAndItFollowsTheFingerBack) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  const TargetMarker* marker = group->CatchMarker();
  _view->Markers().StartDrag(CharacterPart::RightCatch, {900, 1700}, _hand);
  // Already near the top right: the offset alone would put the marker past the corner.
  ExpectNear(marker->MarkerScreenPosition(), {1020, 1880}, "start");
  _view->Markers().UpdateDrag({1000, 1800}, _hand);
  ExpectNear(marker->MarkerScreenPosition(), {1080, 1920}, "corner");
  _view->Markers().UpdateDrag({-400, -300}, _hand);
  ExpectNear(marker->MarkerScreenPosition(), {0, 0}, "far off the other side");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  _view->Markers().UpdateDrag({nan, 500}, _hand);
  ExpectNear(marker->MarkerScreenPosition(), {0, 0}, "broken reading ignored");
  // Back on the screen the mapping is the plain one again: nothing stuck.
  _view->Markers().UpdateDrag({800, 1600}, _hand);
  ExpectNear(marker->MarkerScreenPosition(), {800 + 120 - 135, 1600 + 180 - 135}, "back");
  const glm::vec3 onScreen = _camera->WorldToScreenPoint(_hand->Position());
  ExpectNear({onScreen.x, onScreen.y}, marker->MarkerScreenPosition(), "hand");
}

TEST_F(TargetMarkerGroupTest, TheRapidFireMarkerStartsAtTheScreenCentreAndSitsUnderTheAim) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  _view->Markers().AddAndShowCounterMarker(false);
  _view->Markers().AddAndShowCounterMarker(false);
  _view->Markers().ShowRapidFireMarker();
  ASSERT_EQ(_view->Markers().CounterMarkerVisibleCount(), 1);
  EXPECT_TRUE(Shown(group->CounterMarker(0)));
  EXPECT_FALSE(Shown(group->CounterMarker(1)));
  ExpectNear(Local(group->CounterMarker(0)), {0, 0}, "centre");

  _view->Markers().UpdateCounterMarkerForRapidFire({700, 1300});
  ExpectNear(Local(group->CounterMarker(0)), glm::vec2(700, 1300) - SCREEN_CENTER, "aim");
  // An aim run past the edge stops at it.
  _view->Markers().UpdateCounterMarkerForRapidFire({-50, 2500});
  ExpectNear(Local(group->CounterMarker(0)), glm::vec2(0, 1920) - SCREEN_CENTER, "edge");

  // With more markers the boss formation stands them one above the other around the aim.
  _view->Markers().AddAndShowCounterMarker(true);
  _view->Markers().UpdateCounterMarkerForRapidFire({540, 960});
  ExpectNear(Local(group->CounterMarker(0)), {0, -2 * 42}, "lower");
  ExpectNear(Local(group->CounterMarker(1)), {0, 2 * 42}, "upper");
}

TEST_F(TargetMarkerGroupTest, AGroupWithoutMarkersWarnsOnceAndEveryOperationIsHarmless) {
  Platform::Log::Capture log;
  Platform::Node* node = Platform::Templates::InstantiateJson(
      nlohmann::json::parse(R"({"name": "Markers", "components": [{"type": "TargetMarkerGroup"}]})"), "bare markers");
  ASSERT_NE(node, nullptr);
  RunFrames(1);
  auto* group = node->GetComponent<TargetMarkerGroup>();
  ASSERT_NE(group, nullptr);
  group->Initialize(_camera, nullptr);
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "_rightCatchMarker"));

  group->ShowCatchMarkers();
  group->StartDrag(CharacterPart::RightCatch, {300, 300}, _hand);
  group->UpdateDrag({320, 330}, _hand);
  group->AddAndShowCounterMarker(false);
  group->ShowRapidFireMarker();
  group->UpdateCounterMarkerForRapidFire({100, 100});
  group->HideCatchMarkers();
  group->EndDrag();
  std::array<Platform::RaycastHit, 16> hits{};
  EXPECT_FALSE(group->IsDragging());
  EXPECT_EQ(group->CounterMarkerVisibleCount(), 0);
  EXPECT_EQ(group->RaycastNonAllocFromCatchMarker(hits), 0);
  EXPECT_EQ(group->CounterMarkerPointToRay(0).direction, glm::vec3(0, 0, 1));
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
}

TEST_F(TargetMarkerGroupTest, WhileAResultIsUpNoMarkerComesOnAndTheCatchSetStaysCurrent) {
  TargetMarkerGroup* group = Playing();
  ASSERT_NE(group, nullptr);
  bool resultShown = true;
  group->KeepHiddenWhile([&] { return resultShown; });
  group->HideCatchMarkers();
  group->ShowCatchMarkers();
  group->AddAndShowCounterMarker(false);
  group->ShowRapidFireMarker();
  RunFrames(2);
  EXPECT_FALSE(group->AnyMarkerSeen());
  EXPECT_EQ(group->CounterMarkerVisibleCount(), 0);
  group->StartDrag(CharacterPart::RightCatch, {400, 500}, _hand);
  EXPECT_TRUE(group->IsDragging()) << "the catch set is still the one a finger drags";

  resultShown = false;
  group->ShowCatchMarkers();
  group->AddAndShowCounterMarker(false);
  RunFrames(1);
  EXPECT_TRUE(group->AnyMarkerSeen());
  EXPECT_EQ(group->CounterMarkerVisibleCount(), 1);
}

TEST_F(TargetMarkerGroupTest, AViewWithoutItsMarkerGroupHandsOutAnEmptyOneThatCatchesNothing) {
  Platform::Log::Capture log;
  Platform::Node* node = Platform::Templates::InstantiateJson(
      nlohmann::json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}, {"type": "IngameView"}]})"),
      "hud without markers");
  ASSERT_NE(node, nullptr);
  RunFrames(1);
  IngameView* view = node->GetComponent<IngameView>();
  ASSERT_NE(view, nullptr);
  view->Initialize(1, 1, 3, false, *_data);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "_targetMarkerGroup"));

  TargetMarkerGroup& markers = view->Markers();
  EXPECT_EQ(&markers, &view->Markers()) << "one stand-in, not a fresh one per call";
  markers.ShowCatchMarkers();
  markers.StartDrag(CharacterPart::RightCatch, {300, 300}, _hand);
  markers.AddAndShowCounterMarker(false);
  markers.ShowRapidFireMarker();
  std::array<Platform::RaycastHit, 4> hits{};
  EXPECT_EQ(markers.RaycastNonAllocFromCatchMarker(hits), 0);
  EXPECT_EQ(markers.CounterMarkerVisibleCount(), 0);
  EXPECT_FALSE(markers.AnyMarkerSeen());
  view->SetLoseResultLayout(Project::LoseCause::HostageHit, nullptr);  // hides the markers it lacks
}

}  // namespace
