// A template that builds on another: a reference that overrides the fields of components the
// referenced root carries and adds components and children to it, and "part" entries that add to nodes already there
// instead of making look-alikes beside them. Figures rely on both to put bodies and joints on the limbs of a model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

using Platform::Log::Level;

class TemplatesExtendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Physics::RegisterComponents();
    _assets.Write("Figure", R"({"name": "Figure", "components": [{"type": "Rigidbody", "mass": 3, "drag": 0.5}],
        "children": [
        {"name": "Body", "children": [{"name": "Arm"}, {"name": "Leg"}]}]})");
  }
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(TemplatesExtendTest, ReferenceAndPartsAddToTheNodesThatAreThere) {
  _assets.Write("Enemy", R"({"template": "Figure", "name": "Enemy", "position": [1, 0, 0],
      "components": [{"type": "Rigidbody", "mass": 7}, {"type": "BoxCollider"}],
      "children": [
        {"part": "Body/Arm", "position": [0, 2, 0], "components": [
          {"type": "BoxCollider"}, {"type": "HingeJoint", "connectedBody": "."}]},
        {"name": "Hat"}]})");
  Platform::Node* enemy = Platform::Templates::Instantiate("Enemy");
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->Name(), "Enemy");
  // A type the root already has is overridden field by field; a new type is added.
  std::vector<Platform::Rigidbody*> bodies;
  enemy->GetComponents(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]->Mass(), 7.0f);
  EXPECT_EQ(bodies[0]->Drag(), 0.5f);
  EXPECT_NE(enemy->GetComponent<Platform::BoxCollider>(), nullptr);
  // The part was extended in place: one Arm, not two, and a new child beside Body.
  Platform::Node* body = enemy->Find("Body");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->ChildCount(), 2u);
  Platform::Node* arm = enemy->Find("Body/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->LocalPosition().y, 2.0f);
  EXPECT_NE(arm->GetComponent<Platform::BoxCollider>(), nullptr);
  // Paths in what the reference adds are the outer template's: "." is the enemy itself.
  auto* hinge = arm->GetComponent<Platform::HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->ConnectedBody(), enemy->GetComponent<Platform::Rigidbody>());
  EXPECT_NE(enemy->Find("Hat"), nullptr);
}

TEST_F(TemplatesExtendTest, AMissingPartFailsTheTemplateNamingThePart) {
  _assets.Write("Broken", R"({"template": "Figure", "children": [{"part": "Body/Tail", "components": []}]})");
  Platform::Log::Capture capture;
  EXPECT_EQ(Platform::Templates::Instantiate("Broken"), nullptr);
  ASSERT_EQ(capture.Count(Level::Error), 1u);
  const std::string text = capture.Entries().front().text;
  EXPECT_NE(text.find("Broken.json"), std::string::npos) << text;
  EXPECT_NE(text.find("Body/Tail"), std::string::npos) << text;
}

}  // namespace

namespace {

// Content that would build and then strand the player: a node flattened to nothing, and a reference
// that overrides one component twice. Each is refused naming the file and the node.
TEST_F(TemplatesExtendTest, VanishingScalesAndSecondOverridesAreRefusedNamingFileAndNode) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"name": "Root", "children": [{"name": "Flat", "scale": [1, 0, 1]}]})",
       "assets/Bad.json: node 'Root/Flat', field scale: is 0 (or nearly) in an axis"},
      {R"({"name": "Root", "children": [{"name": "Gone", "scale": 0}]})", "node 'Root/Gone', field scale: is 0"},
      {R"({"name": "Root", "children": [{"name": "Tiny", "scale": [1e-9, 1, 1]}]})", "node 'Root/Tiny', field scale"},
      {R"({"name": "Root", "children": [{"name": "Minus", "scale": [-0.0, 1, 1]}]})", "node 'Root/Minus', field scale"},
      {R"({"name": "Root", "children": [{"template": "Figure", "name": "Squashed", "scale": [2, 2, 0]}]})",
       "node 'Root/Squashed', field scale"},
      {R"({"name": "Root", "children": [{"template": "Figure", "name": "Twice", "components": [
          {"type": "Rigidbody", "mass": 7}, {"type": "Rigidbody", "mass": 9}]}]})",
       "assets/Bad.json: node 'Root/Twice': component 1: a second override of 'Rigidbody' in one reference"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    _assets.Write("Bad", c.text);
    Platform::Log::Capture log;
    EXPECT_EQ(Platform::Templates::Instantiate("Bad"), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, c.message)) << (log.Entries().empty() ? "" : log.Entries().back().text);
  }
  // A mirror (a negative scale) and two new components of one type still build.
  _assets.Write("Fine", R"({"name": "Root", "children": [{"name": "Mirror", "scale": [-1, 1, 1]},
      {"template": "Figure", "name": "Two", "components": [{"type": "BoxCollider"}, {"type": "BoxCollider"}]}]})");
  EXPECT_NE(Platform::Templates::Instantiate("Fine"), nullptr);
}

}  // namespace
