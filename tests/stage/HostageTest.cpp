// The hostage: on its layer from the start, crying while its section is shown, cheering when it is
// cleared; the balloons pop in over a quarter second.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/templates/Templates.h"
#include "stage/Character.h"
#include "stage/Hostage.h"
#include "stage/HostageBalloon.h"
#include "support/StageActorsFixture.h"
#include "util/LayerId.h"

namespace {

using Project::Hostage;
using Project::HostageBalloon;

// The hostage is taken through its states by direct calls: shown, cleared, shown again and beaten,
// with the two balloons' active flags telling which state it is in. A bare node then goes through
// the same calls with nothing to animate. The balloon's growth is measured alone, frame by frame.
class HostageTest : public TestSupport::StageActorsFixture {
 protected:
  Hostage* MakeHostage() {
    Platform::Node* n = Platform::Templates::Instantiate("Ingame/Actors/Hostage_001");
    EXPECT_NE(n, nullptr);
    auto* hostage = n->GetComponent<Hostage>();
    hostage->Initialize();
    return hostage;
  }
  // Checks the node itself and then its whole subtree, stopping at the first node on another
  // layer.
  static bool AllOnLayer(const Platform::Node* n, int layer) {
    if (n->Layer() != layer) return false;
    for (size_t i = 0; i < n->ChildCount(); ++i)
      if (!AllOnLayer(n->GetChild(i), layer)) return false;
    return true;
  }
};

TEST_F(HostageTest, ItCriesWhenShownFallsSilentWhenBeatenAndCheersWhenCleared) {
  Hostage* hostage = MakeHostage();
  EXPECT_NE(hostage->GetCharacter(), nullptr);
  // Added after the first Initialize, so it is the second call that has to bring this child onto
  // the hostage layer.
  Platform::Node* extra = Platform::Node::Create("Extra", hostage->GetNode());
  (void)extra;
  hostage->Initialize();
  EXPECT_TRUE(AllOnLayer(hostage->GetNode(), Project::LayerId::HOSTAGE));

  hostage->OnAppear();
  HostageBalloon* cry = hostage->CryEffect();
  HostageBalloon* happy = hostage->HappyEffect();
  ASSERT_NE(cry, nullptr);
  ASSERT_NE(happy, nullptr);
  EXPECT_EQ(cry->GetNode()->Parent(), hostage->GetNode());
  EXPECT_EQ(cry->GetNode()->LocalPosition(), Hostage::BALLOON_EFFECT_POSITION);
  EXPECT_NEAR(cry->GetNode()->LocalEulerAngles().y, 180.0f, 1e-3f);
  EXPECT_TRUE(cry->GetNode()->ActiveSelf());
  EXPECT_FALSE(happy->GetNode()->ActiveSelf());

  // Shown again, it still has one balloon of each.
  const Platform::Ref<Platform::Node> firstCry(cry->GetNode());
  // Showing it again replaces the balloons. The old one is gone only after a frame has run, which
  // is why the count of two, one crying and one happy, is taken after that.
  hostage->OnAppear();
  RunFrames(1);
  EXPECT_FALSE(firstCry);
  int balloons = 0;
  for (size_t i = 0; i < hostage->GetNode()->ChildCount(); ++i)
    if (hostage->GetNode()->GetChild(i)->GetComponent<HostageBalloon>()) ++balloons;
  EXPECT_EQ(balloons, 2);

  hostage->PlayWinAnimation();
  EXPECT_FALSE(hostage->CryEffect()->GetNode()->ActiveSelf());
  EXPECT_TRUE(hostage->HappyEffect()->GetNode()->ActiveSelf());
  EXPECT_TRUE(hostage->HappyEffect()->IsPlaying());

  // Brings the crying balloon back after the win. Without this the check that beating hides it
  // would pass on a balloon already hidden.
  hostage->OnAppear();
  Project::Character* character = hostage->GetCharacter();
  ASSERT_FALSE(character->Rigidbodies().empty());
  for (const auto& body : character->Rigidbodies()) EXPECT_TRUE(body->IsKinematic()) << "it stands until beaten";
  // One body is handed over, yet all of them must be let go.
  hostage->Beat(character->Rigidbodies()[0].Get());
  EXPECT_FALSE(hostage->CryEffect()->GetNode()->ActiveSelf());
  EXPECT_TRUE(character->IsRagdoll());
  for (const auto& body : character->Rigidbodies()) EXPECT_FALSE(body->IsKinematic()) << "beaten, it falls";
}

TEST_F(HostageTest, WithoutACharacterOrEffectsItWarnsAndGoesOn) {
  Platform::Node* n = Platform::Node::Create("Bare");
  auto* hostage = n->AddComponent<Hostage>();
  hostage->Initialize();
  hostage->OnAppear();
  hostage->Beat(nullptr);
  hostage->PlayWinAnimation();
  EXPECT_EQ(hostage->GetCharacter(), nullptr);
  EXPECT_EQ(n->Layer(), Project::LayerId::HOSTAGE);
}

TEST_F(HostageTest, TheBalloonGrowsFromNothingOverAQuarterSecond) {
  // Play takes its first step at once with the last frame's time, so a frame must have run before
  // it.
  RunFrames(1);
  Platform::Node* n = Platform::Node::Create("Balloon");
  auto* balloon = n->AddComponent<HostageBalloon>();
  balloon->Play();
  // The first step ran at once: one frame of sixty into the quarter second.
  EXPECT_NEAR(n->LocalScale().x, 4.0f / 60.0f, 1e-4f);
  // A quarter second is 15 frames, so each step adds 1/15, or 4/60. The step at Play and these six
  // make seven: 28/60.
  RunFrames(6);
  EXPECT_NEAR(n->LocalScale().y, 28.0f / 60.0f, 1e-3f);
  balloon->Play();  // restarts from nothing
  EXPECT_NEAR(n->LocalScale().z, 4.0f / 60.0f, 1e-4f);
  // One step at the restart and these 14 make 15, the full scale. The two frames after that let
  // the balloon notice it has finished.
  RunFrames(14);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.0f);
  RunFrames(2);
  EXPECT_FALSE(balloon->IsPlaying());
}

}  // namespace
