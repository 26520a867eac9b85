// Models by resource path: read once and shared, built into nodes named as in the file, and a
// missing or damaged file is one warning naming it while the game goes on without the model.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Render.h"
#include "support/GlbBytes.h"
#include "support/TempAssets.h"

namespace {

using Platform::MeshRenderer;
using Platform::Node;

// Loads models by resource path and builds them into nodes below a parent. The first test follows
// the good path: Load reads the file once, Instantiate builds a tree from it for each parent, and
// the trees share meshes and material. The second gives the path version of Instantiate files that
// are missing or damaged, and expects an empty result with one warning. The cache outlives a
// single test, so it is emptied before and after each one.
class ModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Render::RegisterComponents();
    Platform::Models::ClearCache();
  }
  void TearDown() override { Platform::Models::ClearCache(); }

  void WriteModel(const std::string& path, const std::vector<unsigned char>& bytes) {
    _assets.Write(path, std::string(bytes.begin(), bytes.end()), "glb");
  }

  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(ModelsTest, LoadsOnceAndBuildsNamedParts) {
  WriteModel("Test/Figure", TestSupport::SmallFigureGlb());
  std::string error;
  const Platform::ModelPtr model = Platform::Models::Load("Test/Figure", error);
  ASSERT_NE(model, nullptr) << error;
  // The same pointer comes back, so a second Load adds no second copy of the meshes.
  EXPECT_EQ(Platform::Models::Load("Test/Figure", error), model) << "read once, then shared";

  auto material = std::make_shared<Platform::Material>();
  material->SetFloat(Platform::Material::OUTLINE_WIDTH, 0.03f);
  Node* a = Node::Create("EnemyA");
  Node* b = Node::Create("EnemyB");
  const std::vector<Node*> roots = Platform::Models::Instantiate(*model, a, material);
  Platform::Models::Instantiate(*model, b, material);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0], a->Find("Body"));
  Node* mount = a->Find("Body/RightArm/RightHand/weapon_001");
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(mount->GetComponent<MeshRenderer>(), nullptr) << "a mount draws nothing";
  EXPECT_TRUE(mount->ActiveInHierarchy());
  // The heights along the path from Body to the mount add up, since a is at the origin: 0.95 + 0.5
  // - 0.3 - 0.07 = 1.08.
  EXPECT_NEAR(mount->Position().y, 0.95f + 0.5f - 0.3f - 0.07f, 1e-5f);
  EXPECT_NEAR(mount->Position().x, 0.25f, 1e-5f);

  auto* handA = a->Find("Body/RightArm/RightHand")->GetComponent<MeshRenderer>();
  auto* handB = b->Find("Body/RightArm/RightHand")->GetComponent<MeshRenderer>();
  auto* arm = a->Find("Body/RightArm")->GetComponent<MeshRenderer>();
  // The checks below go through all three pointers, so a part without a renderer has to stop the
  // test here.
  ASSERT_TRUE(handA && handB && arm);
  EXPECT_EQ(handA->GetMesh(), handB->GetMesh()) << "every figure draws the same meshes, so they batch";
  EXPECT_EQ(handA->GetMesh(), arm->GetMesh()) << "a mesh two parts share stays one";
  EXPECT_EQ(handA->GetShading(), MeshRenderer::Shading::Smooth) << "lit by the file's normals";
  EXPECT_EQ(handA->GetSharedMaterial(), material);
  EXPECT_FLOAT_EQ(handA->GetSharedMaterial()->OutlineWidth(), 0.03f);

  // One part's colour is its own.
  handA->GetMaterial()->SetColor(Platform::Material::COLOR, {1, 0, 0, 1});
  // GetMaterial gave handA a material of its own before the colour was set. The other parts still
  // use the shared one, which stays white, all four values 1.
  EXPECT_EQ(handB->GetSharedMaterial()->MainColor(), Platform::Color(1.0f));
  EXPECT_EQ(arm->GetSharedMaterial()->MainColor(), Platform::Color(1.0f));
}

TEST_F(ModelsTest, MissingOrDamagedIsOneWarningNamingTheFile) {
  const std::vector<unsigned char> good = TestSupport::SmallFigureGlb();
  // Half the bytes are gone, but the header still gives the full length, so the reader can tell
  // that the file was cut.
  std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<unsigned char> magic = good;
  // The file begins with the letters glTF, and changing the second is enough to make it something
  // else.
  magic[1] = 'X';
  TestSupport::GlbParts p = TestSupport::OneTriangle();
  // 99 positions of 12 bytes each need 1188 bytes, far more than the three corners stored in the
  // file.
  p.json["accessors"][0]["count"] = 99;
  WriteModel("Test/Cut", cut);
  WriteModel("Test/Magic", magic);
  WriteModel("Test/Accessor", TestSupport::PackGlb(p));
  // The container is well formed and only the JSON text inside it breaks off, so the fault must be
  // found by the parser and not by the length checks.
  WriteModel("Test/Json", TestSupport::PackGlb("{\"asset\": ", {}));
  struct Case {
    const char* path;
    const char* says;
  };
  for (const Case& c : {Case{"Test/Missing", "no such model"}, Case{"Test/Cut", "cut short"},
                        Case{"Test/Magic", "not a glTF binary file"}, Case{"Test/Accessor", "reaches past"},
                        Case{"Test/Json", "does not parse"}}) {
    SCOPED_TRACE(c.path);
    // Each case gets a new parent, so a child count of 0 speaks for that case alone.
    Node* parent = Node::Create("Enemy");
    Platform::Log::Capture log;
    // This version takes a path and has no error text to hand back. The caller sees an empty list,
    // and the reason goes to the log.
    EXPECT_TRUE(Platform::Models::Instantiate(c.path, parent).empty());
    EXPECT_EQ(parent->ChildCount(), 0u) << "nothing of the model is left";
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_EQ(log.Count(Platform::Log::Level::Error), 0u);
    // The warning must give the file as ResourceFile spells it, not just the short path the caller
    // used.
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, Platform::Models::ResourceFile(c.path)));
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.says));
  }
  // Running a frame afterwards shows that the failed loads left nothing behind that breaks the
  // update.
  _engine.RunFrame();  // and the game goes on
}

}  // namespace
