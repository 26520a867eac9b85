// The hand and bracelet templates the game ships: one for every row of their tables and none beyond,
// each building cleanly with the parts the hand component needs, an animator that grips, holds and
// throws, and every bracelet sitting round the wrist of every hand once the hand has turned it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/animation/Animator.h"
#include "support/GameFixture.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Platform::Node;
using Project::FirstPersonHand;

// Where a bracelet belongs on every forearm, from the elbow (the models' BRACELET_Z).
constexpr float BRACELET_Z = 0.235f;

template <class TLoader>
std::set<int> TableIds() {
  TLoader loader;
  loader.Load();
  std::set<int> ids;
  for (const auto& row : loader.DataList()) ids.insert(row.id);
  return ids;
}

// The ids of the templates in a folder named prefix_NNN.json.
std::set<int> TemplateIds(const std::string& folder, const std::string& prefix) {
  std::set<int> ids;
  const std::regex name(prefix + "_(\\d{3})\\.json");
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CT_TEST_SOURCE_DIR) / folder)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) ids.insert(std::stoi(m[1]));
  }
  return ids;
}

class ShippedHands : public TestSupport::GameFixture {
 protected:
  ShippedHands() {
    Node* node = Node::Create("RightFPHand", Node::Create("Hands"));
    _hand = node->AddComponent<FirstPersonHand>();
    _hand->SetHandMeshParent(Node::Create("HandMesh", node));
  }
  // The mount relative to the hand's node: where a held weapon is.
  glm::vec3 Mount() const { return _hand->GetNode()->InverseTransformPoint(_hand->WeaponTrans()->Position()); }
  // How far the index finger is turned from its pose as modelled.
  float IndexTurn(const Node* hand, const glm::quat& rest) const {
    return Platform::Math::Angle(FirstPersonHand::FindChildRecursively(hand, "Index1")->LocalRotation(), rest);
  }

  FirstPersonHand* _hand = nullptr;
};

TEST_F(ShippedHands, EveryTableRowHasItsTemplateAndNoTemplateLacksARow) {
  EXPECT_EQ(TemplateIds("assets/Ingame/Hands", "hand"), TableIds<Project::HandDataLoader>());
  EXPECT_EQ(TemplateIds("assets/Ingame/Bracelet", "bracelet"), TableIds<Project::BraceletDataLoader>());
}

TEST_F(ShippedHands, EveryHandBuildsWithItsPartsAndGripsHoldsAndThrows) {
  for (int id : TableIds<Project::HandDataLoader>()) {
    SCOPED_TRACE(id);
    Platform::Log::Capture capture;
    _hand->Initialize(id, 1);
    Node* hand = _hand->HandObj();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning) + capture.Count(Platform::Log::Level::Error), 0u)
        << (capture.Entries().empty() ? "" : capture.Entries().front().text);
    ASSERT_NE(_hand->WeaponTrans(), nullptr);
    ASSERT_NE(FirstPersonHand::FindChildRecursively(hand, "RightForeArm"), nullptr);
    EXPECT_FALSE(hand->GetComponentInChildren<Platform::ModelRenderer>()->Parts().empty()) << "the model shows";
    Platform::Animator* animator = _hand->GetAnimator();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasTrigger("Grip"));
    ASSERT_TRUE(animator->HasTrigger("Throw"));
    animator->SetEnabled(false);  // stepped by hand below, so each check sees one exact moment
    animator->Tick(0.0f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    const glm::quat indexRest = FirstPersonHand::FindChildRecursively(hand, "Index1")->LocalRotation();
    const glm::vec3 rest = Mount();

    // A catch closes the fist quickly and keeps it closed while the weapon is held.
    animator->SetTrigger("Grip");
    animator->Tick(0.1f);
    EXPECT_GT(IndexTurn(hand, indexRest), 40.0f) << "the fingers close within 0.1 s";
    animator->Tick(0.5f);
    EXPECT_TRUE(animator->IsInState("Hold"));
    EXPECT_GT(IndexTurn(hand, indexRest), 40.0f);

    // The throw winds back towards the player, snaps forward past the rest pose by the release and
    // lets go, then comes back to idle.
    animator->SetTrigger("Throw");
    animator->Tick(0.24f);
    const glm::vec3 wound = Mount();
    animator->Tick(FirstPersonHand::THROW_RELEASE_TIME - 0.24f);
    const glm::vec3 released = Mount();
    EXPECT_LT(wound.z, rest.z - 0.02f) << "wound back";
    EXPECT_GT(released.z, rest.z + 0.05f) << "thrown forward at the release";
    animator->Tick(0.05f);
    EXPECT_LT(IndexTurn(hand, indexRest), 40.0f) << "open just after the release";
    animator->Tick(1.0f);
    EXPECT_TRUE(animator->IsInState("Idle"));
  }
}

TEST_F(ShippedHands, EveryBraceletSitsRoundTheWristOfEveryHand) {
  for (int handId : TableIds<Project::HandDataLoader>()) {
    for (int braceletId : TableIds<Project::BraceletDataLoader>()) {
      SCOPED_TRACE(testing::Message() << "hand " << handId << ", bracelet " << braceletId);
      Platform::Log::Capture capture;
      _hand->ChangeHand(handId, braceletId);
      ASSERT_NE(_hand->BraceletObj(), nullptr);
      EXPECT_EQ(capture.Count(Platform::Log::Level::Warning) + capture.Count(Platform::Log::Level::Error), 0u);
      const Node* arm = _hand->BraceletObj()->Parent();
      const auto* model = _hand->BraceletObj()->GetComponentInChildren<Platform::ModelRenderer>();
      ASSERT_NE(model, nullptr);
      ASSERT_FALSE(model->Parts().empty());
      // The ring's centre on the forearm's axis at the wrist, its axis along the forearm.
      const Node* ring = model->GetNode();
      const glm::vec3 centre = arm->InverseTransformPoint(ring->Position());
      EXPECT_NEAR(glm::length(centre - glm::vec3(0, 0, BRACELET_Z)), 0.0f, 1e-4f);
      const glm::vec3 axis = arm->InverseTransformDirection(ring->Forward());
      EXPECT_NEAR(glm::length(axis - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
      // Not spun about it either: a watch's face stays where the model has it.
      const glm::vec3 up = arm->InverseTransformDirection(ring->Up());
      EXPECT_NEAR(glm::length(up - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    }
    RunFrames(1);  // let the replaced models go
  }
}

}  // namespace
