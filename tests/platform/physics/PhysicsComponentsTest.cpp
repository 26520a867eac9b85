// The physics components as content authors write them in templates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/templates/Templates.h"
#include "support/PhysicsTestSupport.h"

namespace {

using namespace PhysicsTest;

// Builds nodes from JSON templates and checks that the authored fields arrive in the physics
// components, and how bad values are handled. The constructor registers the component types before
// each test body runs, so the type names in the JSON can be resolved. Each test then parses a
// template, instantiates it, reads the components back and steps the simulation to see that they
// also work in use.
class ComponentFieldsTest : public PhysicsFixture {
 protected:
  ComponentFieldsTest() { Platform::Physics::RegisterComponents(); }
};

TEST_F(ComponentFieldsTest, AuthoredFieldsReachTheComponents) {
  const auto json = nlohmann::json::parse(R"({
    "name": "Weapon", "layer": 11, "scale": [2, 2, 2],
    "components": [
      {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5,
       "collisionDetectionMode": "Continuous", "constraints": 112},
      {"type": "BoxCollider", "center": [0, 0, 0.5], "size": [0.2, 0.2, 1], "isTrigger": true}],
    "children": [{"name": "Tip", "position": [0, 0, 1],
      "components": [
        {"type": "Rigidbody"},
        {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6, "direction": 2},
        {"type": "HingeJoint", "connectedBody": "", "anchor": [0, 0, -0.5], "axis": [0, 1, 0],
         "useLimits": true, "minLimit": -10, "maxLimit": 15}]}]
  })");
  std::string error;
  Node* weapon = Platform::Templates::InstantiateJson(json, "test", nullptr, &error);
  ASSERT_NE(weapon, nullptr) << error;
  auto* rb = weapon->GetComponent<Platform::Rigidbody>();
  EXPECT_FLOAT_EQ(rb->Mass(), 3.0f);
  EXPECT_TRUE(rb->IsKinematic());
  EXPECT_FALSE(rb->UseGravity());
  EXPECT_EQ(rb->GetCollisionDetectionMode(), Platform::CollisionDetectionMode::Continuous);
  // The authored 112 is 16 + 32 + 64 and must stay equal to FREEZE_ROTATION, since templates store
  // the plain number.
  EXPECT_EQ(rb->Constraints(), Platform::RigidbodyConstraints::FREEZE_ROTATION);
  auto* box = weapon->GetComponent<Platform::BoxCollider>();
  EXPECT_TRUE(box->IsTrigger());
  // The node's scale of 2 doubles the shape and its offset.
  const Platform::Bounds b = box->GetBounds();
  // Centre 0.5 * 2 = 1 along z; the sizes 0.2 and 1 become 0.4 and 2.
  EXPECT_NEAR(glm::distance(b.center, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b.Size(), glm::vec3(0.4f, 0.4f, 2)), 0.0f, 1e-5f);

  Node* tip = weapon->Find("Tip");
  auto* capsule = tip->GetComponent<Platform::CapsuleCollider>();
  EXPECT_EQ(capsule->Direction(), 2);
  // The tip has no scale of its own; the parent's 2 turns the height of 0.6 into 1.2, measured
  // along z because the direction is 2.
  EXPECT_NEAR(capsule->GetBounds().Size().z, 1.2f, 1e-5f);
  auto* hinge = tip->GetComponent<Platform::HingeJoint>();
  EXPECT_EQ(hinge->ConnectedBody(), rb) << "\"\" is the template's root";
  EXPECT_TRUE(hinge->UseLimits());
  EXPECT_FLOAT_EQ(hinge->MaxLimit(), 15.0f);
  Step(5);  // the joint builds and the kinematic parent holds the tip
  // The tip's local z of 1 becomes 2 in the world through the parent's scale. The tolerance leaves
  // the joint a little give.
  EXPECT_NEAR(glm::distance(tip->Position(), glm::vec3(0, 0, 2)), 0.0f, 0.05f);
}

// Damage comes in two grades. An unknown enum word makes the whole template fail with a null node
// and an error, while a number out of range costs only a warning and the node is still built.
TEST_F(ComponentFieldsTest, DamagedFieldsAreNamedAndTheGameGoesOn) {
  // The capture has to exist before the templates are instantiated, or their messages would go
  // unseen.
  Platform::Log::Capture capture;
  const auto bad = nlohmann::json::parse(R"({"name": "Bad", "components": [
      {"type": "Rigidbody", "collisionDetectionMode": "Fast"}]})");
  EXPECT_EQ(Platform::Templates::InstantiateJson(bad, "test"), nullptr);
  EXPECT_TRUE(capture.Contains(Platform::Log::Level::Error, "collisionDetectionMode"));

  const auto odd = nlohmann::json::parse(R"({"name": "Odd", "components": [
      {"type": "Rigidbody", "mass": -1},
      {"type": "SphereCollider", "radius": -0.5},
      {"type": "CapsuleCollider", "direction": 7}]})");
  Node* n = Platform::Templates::InstantiateJson(odd, "test");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(capture.Contains(Platform::Log::Level::Warning, "mass"));
  EXPECT_TRUE(capture.Contains(Platform::Log::Level::Warning, "radius is negative"));
  EXPECT_TRUE(capture.Contains(Platform::Log::Level::Warning, "direction 7"));
  // The bad numbers do not reach the components: the radius reads back as 0.5, the direction as 1,
  // and the mass only has to be above zero.
  EXPECT_FLOAT_EQ(n->GetComponent<Platform::SphereCollider>()->Radius(), 0.5f);
  EXPECT_EQ(n->GetComponent<Platform::CapsuleCollider>()->Direction(), 1);
  EXPECT_GT(n->GetComponent<Platform::Rigidbody>()->Mass(), 0.0f);
  // Nothing is checked afterwards; the point is that the simulation can step with the replaced
  // values.
  Step(5);
}

}  // namespace
