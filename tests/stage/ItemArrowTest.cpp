// The arrow pick-up spins until the player walks into it, reports that once and goes.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "stage/ItemArrow.h"
#include "support/GameFixture.h"
#include "util/LayerId.h"

namespace {

using Project::ItemArrow;

// A pick-up is followed from its template through being shown, turning and being walked into. The
// callback's call count and the node's disappearance show that it was taken. A second test calls
// the trigger method by hand, to reach two contacts with no frame between them.
class ItemArrowTest : public TestSupport::GameFixture {};

TEST_F(ItemArrowTest, ItSpinsUntilThePlayerWalksInAndReportsOnce) {
  Platform::Node* n = Platform::Templates::Instantiate("Ingame/Actors/ItemArrow");
  ASSERT_NE(n, nullptr);
  n->SetPosition({0, 0, 5});
  auto* pickUp = n->GetComponent<ItemArrow>();
  // The count given here is the number of arrow models that OnAppear makes.
  pickUp->Initialize(3);
  pickUp->ChangeArrowSkin(4);
  EXPECT_EQ(pickUp->SkinId(), 4);
  int calls = 0;
  ItemArrow* reported = nullptr;
  pickUp->SetItemGetEventCallback([&](ItemArrow* item) {
    ++calls;
    reported = item;
  });
  pickUp->OnAppear();
  ASSERT_EQ(pickUp->ArrowObjs().size(), 3u);
  const Platform::Ref<Platform::Node> firstArrow = pickUp->ArrowObjs()[0];
  EXPECT_EQ(firstArrow->Parent(), n->Find("Arrows/Arrow1")) << "each arrow at its authored place";
  pickUp->OnAppear();  // shown again: the models are made afresh, never doubled
  EXPECT_EQ(pickUp->ArrowObjs().size(), 3u);
  // The replaced models go when a frame runs, so the old reference turns false only after this.
  RunFrames(1);
  EXPECT_FALSE(firstArrow);

  const float yawBefore = n->LocalEulerAngles().y;
  // Sixty frames are one second, hence 90 degrees. The plain subtraction holds as long as the yaw
  // does not wrap round within that second.
  RunFrames(60);
  EXPECT_NEAR(n->LocalEulerAngles().y - yawBefore, 90.0f, 0.05f) << "90 degrees a second about its own y";

  // Something that is not the player passes by; then the player walks in.
  Platform::Node* stranger = Platform::Node::Create("Stranger");
  // Same place and same box as the player below, so the layer is what tells the two apart.
  stranger->SetPosition({0, 1, 5});
  stranger->AddComponent<Platform::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  RunFrames(2);
  EXPECT_EQ(calls, 0);
  Platform::Node* player = Platform::Node::Create("Player");
  player->SetLayer(Project::LayerId::PLAYER);
  player->SetPosition({0, 1, 5});
  auto* collider = player->AddComponent<Platform::BoxCollider>();
  collider->SetSize({0.5f, 0.5f, 0.5f});
  // The node is destroyed during the next frames, so its end is watched through a reference. After
  // that pickUp is only compared as a pointer, not followed.
  const Platform::Ref<Platform::Node> pickUpNode(n);
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reported, pickUp);
  EXPECT_FALSE(pickUpNode) << "picked up, it goes";
}

TEST_F(ItemArrowTest, ASecondContactInTheSameStepReportsNothingMore) {
  Platform::Node* n = Platform::Node::Create("Pick-up");
  auto* pickUp = n->AddComponent<ItemArrow>();
  int calls = 0;
  pickUp->SetItemGetEventCallback([&](ItemArrow*) { ++calls; });
  Platform::Node* player = Platform::Node::Create("Player");
  player->SetLayer(Project::LayerId::PLAYER);
  auto* collider = player->AddComponent<Platform::BoxCollider>();
  pickUp->OnTriggerEnter(collider);
  // No frame has run, so the pick-up still exists and must itself remember that it has reported.
  pickUp->OnTriggerEnter(collider);
  EXPECT_EQ(calls, 1);
  pickUp->UnsetItemGetEventCallback();
}

}  // namespace
