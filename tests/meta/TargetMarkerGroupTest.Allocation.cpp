// The markers' work on every frame of a drag allocates nothing: moving the catch marker, the hand and
// the formation, the catch ray, the aim rays and the rapid-fire aim.
#include <gtest/gtest.h>

#include <array>

#include "meta/HudFixture.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/CountingAllocator.h"

namespace {

using TargetMarkerAllocationTest = HudTest::HudFixture;

TEST_F(TargetMarkerAllocationTest, ADragFrameAllocatesNothing) {
  Platform::Node* cameraNode = Platform::Node::Create("GameCamera");
  cameraNode->AddComponent<Platform::Camera>()->SetMain(true);
  Platform::Node* hand = Platform::Node::Create("RightHand");
  Platform::Node* box = Platform::Node::Create("Weapon");
  // With a size of 2 the box reaches from z = 1 to z = 3 and one unit to each side of the view's
  // axis, across the path of the catch ray.
  box->SetPosition({0.0f, 0.0f, 2.0f});
  box->AddComponent<Platform::BoxCollider>()->SetSize(glm::vec3(2.0f));
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  view->Initialize(1, 1, 3, false, *_data);
  view->SetPlayingLayout(1);
  view->Markers().ShowCatchMarkers();
  view->Markers().StartDrag(Project::CharacterPart::RightCatch, {420, 780}, hand);
  // Five is the full set of counter markers, so the loop below measures the largest formation.
  for (int i = 0; i < 5; ++i) view->Markers().AddAndShowCounterMarker(false);
  // The fades and other first-time work of showing the markers get their frames before the count
  // begins.
  RunFrames(2);

  // A fixed array on the stack receives the hits, so the ray needs no growing list for its
  // results.
  std::array<Platform::RaycastHit, 16> hits{};
  int found = 0;
  const long long before = TestSupport::AllocationCount();
  // No engine frame runs inside this loop, so the count covers the marker calls alone. The finger
  // goes from (400, 760) to (459, 819), which carries the catch marker diagonally across the
  // screen centre.
  for (int f = 0; f < 60; ++f) {
    const glm::vec2 touch(400.0f + static_cast<float>(f), 760.0f + static_cast<float>(f));
    view->Markers().UpdateDrag(touch, hand);
    found += view->Markers().RaycastNonAllocFromCatchMarker(hits);
    for (int i = 0; i < view->Markers().CounterMarkerVisibleCount(); ++i)
      (void)view->Markers().CounterMarkerPointToRay(i);
    view->Markers().UpdateCounterMarkerForRapidFire(touch);
  }
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
  // A ray that met nothing would have no hits to write, and a count of zero would then say little
  // about the catch.
  EXPECT_GT(found, 0) << "the catch ray should have met the box on the way";
}

}  // namespace
