// A template that builds on another: a reference that adds components and children to what it
// instantiates, and "part" entries that add to nodes already there instead of making look-alikes
// beside them. Figures rely on both to put bodies and joints on the limbs of a model.
#include <gtest/gtest.h>

#include <string>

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
    _assets.Write("Figure", R"({"name": "Figure", "children": [
        {"name": "Body", "children": [{"name": "Arm"}, {"name": "Leg"}]}]})");
  }
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(TemplatesExtendTest, ReferenceAndPartsAddToTheNodesThatAreThere) {
  _assets.Write("Enemy", R"({"template": "Figure", "name": "Enemy", "position": [1, 0, 0],
      "components": [{"type": "Rigidbody"}],
      "children": [
        {"part": "Body/Arm", "position": [0, 2, 0], "components": [
          {"type": "BoxCollider"}, {"type": "HingeJoint", "connectedBody": "."}]},
        {"name": "Hat"}]})");
  Platform::Node* enemy = Platform::Templates::Instantiate("Enemy");
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->Name(), "Enemy");
  EXPECT_NE(enemy->GetComponent<Platform::Rigidbody>(), nullptr);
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
