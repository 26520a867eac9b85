// Materials: properties, per-object copies that never leak between objects, and the shared
// materials content names by path.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Render.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

using Platform::Color;
using Platform::Material;
using Platform::MeshRenderer;

// The engine is a member, so gtest builds a new one for each test before SetUp runs. Components
// are registered there, before a test builds a template that names "MeshRenderer". The asset
// folder is declared after the engine and so is torn down before it.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Render::RegisterComponents(); }
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

// Needs no fixture: a Material holds its properties without an engine.
TEST(MaterialProperties, NamedColoursAndFloats) {
  Material m;
  EXPECT_EQ(m.GetColor("_Color"), Color(1.0f)) << "white until set";
  EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.0f) << "no outline until set";
  m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  m.SetFloat("_OutlineWidth", 0.025f);
  m.SetColor("_Tint", {0, 1, 0, 1});
  m.SetFloat("_Wave", 2.0f);
  // The second write under the same name replaces the first, so 3 is read back below, not 2 or 5.
  m.SetFloat("_Wave", 3.0f);
  EXPECT_EQ(m.MainColor(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(m.OutlineWidth(), 0.025f);
  EXPECT_EQ(m.GetColor("_Tint"), Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_Wave"), 3.0f);
  EXPECT_TRUE(m.HasProperty("_Wave"));
  EXPECT_FALSE(m.HasProperty("_Nope"));
  // An unknown colour reads as Color(0), unlike "_Color", which starts as Color(1). HasProperty
  // tells an unset name from one that was set to zero.
  EXPECT_EQ(m.GetColor("_Nope"), Color(0.0f));
  m.SetFloat("_OutlineWidth", std::nanf(""));
  EXPECT_FLOAT_EQ(m.OutlineWidth(), 0.0f) << "a NaN width draws no outline rather than a broken hull";
}

// GetSharedMaterial gives whatever the renderer draws with now: the asset at first, then its own
// copy once GetMaterial has been called. The steps below depend on that change.
TEST_F(MaterialTest, CopiesArePerObject) {
  // Two enemies built from one template share its material until one of them is changed.
  _assets.Write("Common/Materials/Enemy", R"({"color": [0.9, 0.3, 0.2], "outlineWidth": 0})");
  _assets.Write("Test/Enemy", R"({"name": "Enemy", "components": [
      {"type": "MeshRenderer", "mesh": "capsule", "material": "Common/Materials/Enemy"}]})");
  MeshRenderer* a = Platform::Templates::Instantiate("Test/Enemy")->GetComponent<MeshRenderer>();
  MeshRenderer* b = Platform::Templates::Instantiate("Test/Enemy")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(a && b);
  // Has to come before GetMaterial below, because from then on a and b hold different materials.
  EXPECT_EQ(a->GetSharedMaterial(), b->GetSharedMaterial()) << "one material asset, shared";
  EXPECT_EQ(a->GetSharedMaterial()->Name(), "Enemy");

  // The first call makes the copy and later calls return the same pointer, so edits through it add
  // up on one material.
  Material* own = a->GetMaterial();
  EXPECT_EQ(a->GetMaterial(), own) << "the copy is made once";
  EXPECT_TRUE(a->HasOwnMaterial());
  own->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  own->SetFloat("_OutlineWidth", 0.025f);
  EXPECT_EQ(a->GetSharedMaterial()->MainColor(), Color(0.5f, 0.5f, 0.5f, 1)) << "the renderer shows its copy";
  EXPECT_NEAR(b->GetSharedMaterial()->MainColor().x, 0.9f, 1e-6f) << "the other enemy keeps its colour";
  EXPECT_FLOAT_EQ(b->GetSharedMaterial()->OutlineWidth(), 0.0f);
  EXPECT_FALSE(b->HasOwnMaterial());
  // A third instance loads the asset as it was authored.
  MeshRenderer* c = Platform::Templates::Instantiate("Test/Enemy")->GetComponent<MeshRenderer>();
  // Proves that a's edits went to its copy: had they reached the asset, c would read 0.5 here, not
  // 0.9.
  EXPECT_NEAR(c->GetSharedMaterial()->MainColor().x, 0.9f, 1e-6f);

  // Changing the shared asset itself is seen by everyone still sharing it, as with any asset.
  b->GetSharedMaterial()->SetColor("_Color", {0, 0, 1, 1});
  // b never asked for a copy, so its write landed on the asset that c also holds. a stays grey
  // because it left the asset earlier.
  EXPECT_EQ(c->GetSharedMaterial()->MainColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(a->GetSharedMaterial()->MainColor(), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(MaterialTest, InlineMaterialsAndBadOnesWarnAndFallBack) {
  _assets.Write("Test/Inline", R"({"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "box",
      "material": {"color": [0.2, 0.4, 0.6, 0.5], "outlineWidth": 0.03, "outlineColor": [0, 0, 0],
                   "emission": 1, "floats": {"_Wave": 2}}}]})");
  MeshRenderer* r = Platform::Templates::Instantiate("Test/Inline")->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetSharedMaterial()->MainColor(), Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_FLOAT_EQ(r->GetSharedMaterial()->OutlineWidth(), 0.03f);
  EXPECT_FLOAT_EQ(r->GetSharedMaterial()->Emission(), 1.0f);
  EXPECT_FLOAT_EQ(r->GetSharedMaterial()->GetFloat("_Wave"), 2.0f);

  // In turn: a colour that is not an array, a misspelt key, a path with no asset behind it, and a
  // value that is neither a path nor an object.
  const char* bad[] = {
      R"("material": {"color": "red"})",
      R"("material": {"colour": [1, 0, 0]})",
      R"("material": "Common/Materials/Missing")",
      R"("material": 7)",
  };
  for (const char* field : bad) {
    SCOPED_TRACE(field);
    // Made anew in each pass, so the count of exactly one warning covers this case alone.
    Platform::Log::Capture log;
    // The field is pasted in as raw JSON after "mesh". Each pass overwrites the same path, so the
    // new text has to be the one that gets instantiated.
    _assets.Write(
        "Test/Bad",
        std::string(R"({"name": "BadCrate", "components": [{"type": "MeshRenderer", "mesh": "box", )") + field + "}]}");
    Platform::Node* n = Platform::Templates::Instantiate("Test/Bad");
    ASSERT_NE(n, nullptr) << "a bad look does not cost the object";
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "BadCrate"));
    EXPECT_EQ(n->GetComponent<MeshRenderer>()->GetSharedMaterial()->MainColor(), Color(1.0f)) << "plain white";
  }
}

}  // namespace
