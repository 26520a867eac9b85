// The HUD's number label: written on change only, and authored through a template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "util/TimeCounter.h"

namespace {
using Project::TimeCounter;

TEST(TimeCounterTest, WritesOnlyWhenTheValueChanges) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* node = Platform::Node::Create("Counter");
  auto* label = node->AddComponent<Platform::UI::Text>();
  auto* counter = node->AddComponent<TimeCounter>();
  counter->SetCounterText(label);

  counter->SetValue(5);
  EXPECT_EQ(label->GetText(), "5");
  // Changing the label behind the counter's back makes a write visible: if the second SetValue(5)
  // wrote again, the text would return to "5".
  label->SetText("scribbled");
  counter->SetValue(5);
  EXPECT_EQ(label->GetText(), "scribbled") << "the same value is not written again";
  // A changed value is written again, over the foreign text, and keeps its sign.
  counter->SetValue(-12);
  EXPECT_EQ(label->GetText(), "-12");
  counter->SetValue(1234567);
  EXPECT_EQ(label->GetText(), "1234567") << "no digit grouping";
}

TEST(TimeCounterTest, ComesFromATemplateAndWarnsWithoutItsLabel) {
  Platform::Engine engine{Platform::EngineConfig{}};
  // The template names its components by type, so "Text" and "TimeCounter" must be registered
  // before it is instantiated.
  Platform::UI::RegisterComponents();
  Project::RegisterGameComponents();
  // The path in _counterText starts at the template's root, not at the node that holds the
  // counter: the counter sits on Coins and still writes "Coins/Label". Broken has the same
  // component without the field.
  const nlohmann::json hud = {{"name", "Hud"},
                              {"children",
                               {{{"name", "Coins"},
                                 {"components", {{{"type", "TimeCounter"}, {"_counterText", "Coins/Label"}}}},
                                 {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}},
                                {{"name", "Broken"}, {"components", {{{"type", "TimeCounter"}}}}}}}};
  // Opened before the template is instantiated, so a warning is caught whether it comes during
  // loading or in the first frame.
  Platform::Log::Capture log;
  Platform::Node* root = Platform::Templates::InstantiateJson(hud, "Test/Hud");
  ASSERT_NE(root, nullptr);
  engine.RunFrame();

  auto* counter = root->Find("Coins")->GetComponent<TimeCounter>();
  counter->SetValue(42);
  EXPECT_EQ(root->Find("Coins/Label")->GetComponent<Platform::UI::Text>()->GetText(), "42");

  // The warning gives the node's path from the root, which tells this counter apart from the
  // working one in the same template.
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Hud/Broken")) << "the unset label is named";
  auto* broken = root->Find("Broken")->GetComponent<TimeCounter>();
  // This 7 must not be remembered as written. Otherwise the same value after the label arrives
  // would count as unchanged and the label would stay blank.
  broken->SetValue(7);  // no label: nothing happens, nothing breaks
  auto* lateLabel = root->Find("Broken")->AddComponent<Platform::UI::Text>();
  broken->SetCounterText(lateLabel);
  broken->SetValue(7);
  EXPECT_EQ(lateLabel->GetText(), "7") << "a label set later still gets the value";
}

}  // namespace
