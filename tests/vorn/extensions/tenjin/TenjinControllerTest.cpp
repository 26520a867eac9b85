// The attribution SDK's connection: once when first enabled and on every resume, with the key the
// boot scene gives it.
#include "vorn/extensions/tenjin/TenjinController.h"

#include "app/GameComponents.h"
#include "platform/device/Log.h"
#include "platform/templates/Templates.h"
#include "support/AttributionFixture.h"

namespace {

using Vorn::Extensions::TenjinWrapper_1_12::TenjinController;
using TenjinControllerTest = AttributionTest::AttributionFixture;
using Strings = std::vector<std::string>;

// InstantiateJson has read the key and connected by the time it returns, so the first entry is
// expected with no frame run.
TEST_F(TenjinControllerTest, ConnectsWhenFirstEnabledAndOnEveryResume) {
  // The JSON names the component by a string, so the game's component types have to be registered
  // before the template is built.
  Project::RegisterGameComponents();
  Platform::Node* node = Platform::Templates::InstantiateJson(
      nlohmann::json::parse(R"({"name": "Tenjin", "components": [{"type": "TenjinController", "_apiKey": "KEY"}]})"),
      "test");
  ASSERT_NE(node, nullptr);
  auto* controller = node->GetComponent<TenjinController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->ApiKey(), "KEY");
  EXPECT_EQ(Activations(), Strings{"tenjin/connect"});

  node->SetActive(false);
  node->SetActive(true);  // enabled again, not for the first time
  EXPECT_EQ(Activations().size(), 1u);
  // The pause and resume pair adds one entry, not two: one from the first enable plus one here
  // makes two.
  Platform::World::Instance().BroadcastApplicationPause(true);
  Platform::World::Instance().BroadcastApplicationPause(false);
  EXPECT_EQ(Activations(), (Strings{"tenjin/connect", "tenjin/connect"}));
}

TEST_F(TenjinControllerTest, WithoutAKeyItSaysSoOnceAndConnectsNothing) {
  // The capture starts before the component exists because the warning may come as early as its
  // enabling. Enabling and the resume below are two chances to connect without a key, yet one
  // warning is counted.
  Platform::Log::Capture log;
  Platform::Node::Create("Tenjin")->AddComponent<TenjinController>();
  Platform::World::Instance().BroadcastApplicationPause(false);
  EXPECT_TRUE(Activations().empty());
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "_apiKey"));
}

}  // namespace
