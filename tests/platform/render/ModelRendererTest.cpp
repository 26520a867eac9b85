// A template that names a model: the model's parts become the node's children, reachable by path
// from the template's own references, drawn with the template's material; a model that cannot be
// loaded costs only its parts.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Render.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "support/GlbBytes.h"
#include "support/TempAssets.h"

namespace {

using Platform::MeshRenderer;
using Platform::ModelRenderer;
using Platform::Node;

// Holds a weapon by the mount its template names, as a thrower will.
class Holder final : public Platform::Component {
 public:
  std::string_view TypeName() const override { return "Holder"; }
  // The path is read from the template's mount field and looked up among the node's descendants,
  // here down to a node that comes out of the model.
  void ReadFields(Platform::FieldReader& f) override { f.ReadRef("mount", mount); }
  Platform::Ref<Node> mount;
};

class ModelRendererTest : public ::testing::Test {
 protected:
  // The engine member already exists when this runs. The component types must be registered before
  // a template names them, and the cache is emptied so that a model read by an earlier test is not
  // used in place of the file written here.
  void SetUp() override {
    Platform::Render::RegisterComponents();
    Platform::ComponentRegistry::Register<Holder>("Holder");
    Platform::Models::ClearCache();
    const std::vector<unsigned char> figure = TestSupport::SmallFigureGlb();
    // The string is built from a range, so zero bytes in the binary data do not end it early.
    _assets.Write("Test/Models/Figure", std::string(figure.begin(), figure.end()), "glb");
  }
  void TearDown() override { Platform::Models::ClearCache(); }

  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(ModelRendererTest, TemplateNamingAModelBuildsItsTree) {
  _assets.Write("Test/Enemy", R"({"name": "Enemy", "components": [
      {"type": "ModelRenderer", "model": "Test/Models/Figure", "material": {"outlineWidth": 0.03}},
      {"type": "Holder", "mount": "Body/RightArm/RightHand/weapon_001"}],
    "children": [{"name": "Shadow"}]})");
  // The mount lies inside the model, so the model's nodes have to be built before the template's
  // references are looked up.
  Node* enemy = Platform::Templates::Instantiate("Test/Enemy");
  ASSERT_NE(enemy, nullptr);
  // One root from the model and one child from the template. The count must hold before GetChild
  // is called with 0 and 1.
  ASSERT_EQ(enemy->ChildCount(), 2u);
  EXPECT_EQ(enemy->GetChild(0)->Name(), "Body") << "the model's parts come before the template's own children";
  EXPECT_EQ(enemy->GetChild(1)->Name(), "Shadow");
  auto* holder = enemy->GetComponent<Holder>();
  // A reference that found nothing tests as false, so this stops the test before Get is used on
  // it.
  ASSERT_TRUE(holder && holder->mount);
  EXPECT_EQ(holder->mount.Get(), enemy->Find("Body/RightArm/RightHand/weapon_001"));

  auto* model = enemy->GetComponent<ModelRenderer>();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->Roots().size(), 1u);
  EXPECT_EQ(model->Roots()[0].Get(), enemy->Find("Body"));
  ASSERT_EQ(model->Parts().size(), 4u) << "Body, Head, RightArm and RightHand draw; the mount does not";
  for (const auto& part : model->Parts()) {
    ASSERT_TRUE(part);
    EXPECT_FLOAT_EQ(part->GetSharedMaterial()->OutlineWidth(), 0.03f);
    EXPECT_TRUE(part->IsActiveAndEnabled());
  }
  // The two pointers are equal, so the parts share one material object and do not just have equal
  // values.
  EXPECT_EQ(model->Parts()[0]->GetSharedMaterial(), model->Parts()[1]->GetSharedMaterial());

  // Another model in its place: the old parts go at the end of the frame, the new ones are there now.
  Node* oldBody = enemy->Find("Body");
  // Setting the same model again still rebuilds the parts. Until the frame ends, old and new hang
  // side by side under the enemy.
  model->SetModel(model->GetModel());
  // Without this frame the old Body would still be counted and there would be three children.
  _engine.RunFrame();
  EXPECT_EQ(enemy->ChildCount(), 2u);
  // The new Body was made while the old one still existed, so the two cannot have the same
  // address, and unequal pointers prove the rebuild.
  EXPECT_NE(enemy->Find("Body"), oldBody);
  EXPECT_NE(enemy->Find("Body/Head"), nullptr);
  EXPECT_EQ(model->Parts().size(), 4u);
}

TEST_F(ModelRendererTest, ModelThatCannotBeLoadedCostsOnlyItsParts) {
  std::vector<unsigned char> bad = TestSupport::SmallFigureGlb();
  // 40 bytes keep the 12-byte header, the 8 bytes before the JSON and 20 bytes of its text. The
  // header still gives the full length, and that mismatch is what gets reported.
  bad.resize(40);
  _assets.Write("Test/Models/Bad", std::string(bad.begin(), bad.end()), "glb");
  struct Case {
    const char* model;
    const char* says;
  };
  // The value goes into the JSON as it stands, so the paths bring their own quotes, while 7
  // arrives as a number and fails as a field of the wrong type before any file is looked for.
  for (const Case& c : {Case{"\"Test/Models/None\"", "assets/Test/Models/None.glb: no such model"},
                        Case{"\"Test/Models/Bad\"", "assets/Test/Models/Bad.glb: the header gives a length"},
                        Case{"7", "expected a text"}}) {
    SCOPED_TRACE(c.model);
    // Each pass writes the same template path again, with the next bad value in it.
    _assets.Write("Test/Enemy", std::string(R"({"name": "Enemy", "components": [{"type": "ModelRenderer", "model": )") +
                                    c.model + "}]}");
    // The capture starts just before the template is built, so the counts below belong to this
    // case alone.
    Platform::Log::Capture log;
    Node* enemy = Platform::Templates::Instantiate("Test/Enemy");
    ASSERT_NE(enemy, nullptr) << "the enemy is still there for the game";
    EXPECT_EQ(enemy->ChildCount(), 0u);
    // The component itself is still on the node and simply has no parts.
    EXPECT_TRUE(enemy->GetComponent<ModelRenderer>()->Parts().empty());
    // One warning per failure, not one from the loader and another from the component. It also
    // makes sure that back() below has an entry to return.
    ASSERT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_EQ(log.Count(Platform::Log::Level::Error), 0u);
    const std::string& line = log.Entries().back().text;
    // The line has to lead from the template's file over the component's field to the reason, so
    // that someone editing the template can find the value to correct.
    EXPECT_NE(line.find("assets/Test/Enemy.json"), std::string::npos) << line;
    EXPECT_NE(line.find("ModelRenderer.model"), std::string::npos) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_NE(line.find("showing nothing"), std::string::npos) << line;
  }
}

}  // namespace
