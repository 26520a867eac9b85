// Node templates: building, references by path, nesting, and the errors content can make.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/SceneLoader.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

// Carries both kinds of reference, to a node and to a component, so one template can test how
// paths become either.
class Spinner : public Platform::Component {
 public:
  float speed = 1.0f;
  std::string label;
  Platform::Ref<Platform::Node> target;
  Platform::Ref<Spinner> buddy;
  bool awokeWithTarget = false;
  void ReadFields(Platform::FieldReader& f) override {
    f.Read("speed", speed);
    f.Read("label", label);
    f.ReadRef("target", target);
    f.ReadRef("buddy", buddy);
  }
  // Records the state at this moment. Looking at target after Instantiate returns could not tell
  // whether it was resolved before or after Awake ran.
  void Awake() override { awokeWithTarget = static_cast<bool>(target); }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::ComponentRegistry::Register<Spinner>("Spinner"); }
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(TemplateTest, BuildsTreeWithFieldsAndResolvesReferencesBeforeAwake) {
  // The references point down to a node that comes later in the text, and that is inactive, so
  // neither may prevent them from being resolved.
  _assets.Write("Test/Figure", R"({
    "name": "Figure", "layer": 13, "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [{"type": "Spinner", "speed": 4.5, "label": "hi", "target": "Body/Arm",
                    "buddy": "Body/Arm"}],
    "children": [{"name": "Body", "children": [
      {"name": "Arm", "active": false, "components": [{"type": "Spinner"}]}]}]
  })");
  Platform::Node* n = Platform::Templates::Instantiate("Test/Figure");
  ASSERT_NE(n, nullptr);
  auto* s = n->GetComponent<Spinner>();
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  EXPECT_EQ(s->label, "hi");
  EXPECT_EQ(s->target.Get(), n->Find("Body/Arm"));
  // The path names the node Arm, but the reference is to a Spinner, so it must find the component
  // there. Without Arm's own Spinner it would have nothing to point to.
  EXPECT_TRUE(s->buddy);
  EXPECT_TRUE(s->awokeWithTarget);
  EXPECT_EQ(n->Layer(), 13);
  EXPECT_FALSE(n->Find("Body/Arm")->ActiveSelf());
  // Compared with a tolerance because turning by 90 degrees in floats does not give an exact 1.
  EXPECT_NEAR(n->Forward().x, 1.0f, 1e-5f) << "yaw 90 faces +x";
}

// One leaf template is used twice. What the reference gives, name and position, replaces the
// leaf's own, and what it leaves out, here the speed of 2, comes from the leaf.
TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
  _assets.Write("Test/Leaf", R"({"name": "Leaf", "components": [{"type": "Spinner", "speed": 2}]})");
  _assets.Write("Test/Tree", R"({"name": "Tree", "children": [
      {"template": "Test/Leaf", "name": "Left", "position": [-1, 0, 0]},
      {"template": "Test/Leaf", "name": "Right", "position": [1, 0, 0]}]})");
  Platform::Node* n = Platform::Templates::Instantiate("Test/Tree");
  ASSERT_NE(n, nullptr);
  // Lookup goes by the overriding name, so the child answers to "Left" and not to "Leaf".
  ASSERT_NE(n->Find("Left"), nullptr);
  EXPECT_FLOAT_EQ(n->Find("Right")->LocalPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(n->Find("Left")->GetComponent<Spinner>()->speed, 2.0f);
}

TEST_F(TemplateTest, BadContentFailsWithFileAndNodeNamedAndLeavesNothing) {
  struct Case {
    // Also the file name under Test/. SelfNesting depends on this, since its JSON refers to
    // "Test/SelfNesting"; changing the name alone would turn it into a missing file rather than
    // endless nesting.
    const char* name;
    const char* json;  // nullptr: no file at all
    const char* expect;
  };
  const Case cases[] = {
      {"Missing", nullptr, "Test/Missing"},
      {"NotJson", R"({"name": "X", )", "not valid JSON"},
      {"UnknownType", R"({"name": "X", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})",
       "node 'X/Kid': unknown component type 'Nope'"},
      {"UnknownField", R"({"name": "X", "components": [{"type": "Spinner", "sped": 3}]})",
       "Spinner has no field 'sped'"},
      {"WrongKind", R"({"name": "X", "components": [{"type": "Spinner", "speed": "fast"}]})",
       "Spinner.speed: expected a number"},
      {"BadRef", R"({"name": "X", "components": [{"type": "Spinner", "target": "Body/Gone"}]})",
       "refers to 'Body/Gone'"},
      {"SelfNesting", R"({"name": "X", "children": [{"template": "Test/SelfNesting"}]})", "nested deeper"},
  };
  for (const Case& c : cases) {
    const std::string path = std::string("Test/") + c.name;
    // With no text nothing is written, so the load meets a path that does not exist.
    if (c.json) _assets.Write(path, c.json);
    // Taken before the load so that the count afterwards shows whether nodes or components made
    // before the failure are all gone when Instantiate returns.
    const size_t before = Platform::ObjectTable::LiveCount();
    Platform::Log::Capture capture;
    std::string error;
    EXPECT_EQ(Platform::Templates::Instantiate(path, nullptr, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.json ? path : c.expect), std::string::npos) << c.name << " names the file";
    // A failure must be logged once, not again at each level it passes through on the way out.
    EXPECT_EQ(capture.Count(Platform::Log::Level::Error), 1u) << c.name;
    EXPECT_EQ(Platform::ObjectTable::LiveCount(), before) << c.name << " left objects behind";
  }
}

TEST_F(TemplateTest, ScenesLoadOnALaterFrameAndUnload) {
  _assets.Write("Scenes/Arena", R"({"roots": [{"name": "Arena", "components": [{"type": "Spinner"}]}]})");
  // The scene is asked for by its bare name, while its file lies under Scenes/.
  Platform::AsyncOperation op = Platform::SceneLoader::LoadSceneAsync("Arena");
  EXPECT_FALSE(op.IsDone());
  EXPECT_EQ(_engine.GetWorld().GetSceneByName("Arena"), nullptr);
  // Loading happens in the frame: until it runs, the operation is not done and the world does not
  // know the scene.
  _engine.RunFrame();
  EXPECT_TRUE(op.IsDone());
  Platform::Scene* s = _engine.GetWorld().GetSceneByName("Arena");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->RootCount(), 1u);
  // A Ref turns false when its node is destroyed, so it can be tested after the unload, when the
  // raw pointer may no longer be used.
  Platform::Ref<Platform::Node> root(s->GetRoot(0));
  Platform::Node* keeper = Platform::Node::Create("Keeper", nullptr);
  // Takes the node out of reach of scene changes, so after the same frame root is gone and keeper
  // is still there.
  Platform::DontDestroyOnLoad(keeper);
  Platform::AsyncOperation un = Platform::SceneLoader::UnloadSceneAsync(s);
  _engine.RunFrame();
  EXPECT_TRUE(un.IsDone());
  EXPECT_FALSE(root);
  // Looked up by name again, because s must not be used once the scene is unloaded.
  EXPECT_EQ(_engine.GetWorld().GetSceneByName("Arena"), nullptr);
  EXPECT_TRUE(Platform::Ref<Platform::Node>(keeper));
}

}  // namespace
