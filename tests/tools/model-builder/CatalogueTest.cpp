// The models the builder makes: each reads back through the engine's loader with the same parts
// and vertices, the shipped files are what the builder makes today, and the figure and weapons
// have the shape the game counts on.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/GlbFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/Render.h"
#include "tools/model-builder/Bracelets.h"
#include "tools/model-builder/Catalogue.h"
#include "tools/model-builder/Figures.h"
#include "tools/model-builder/Hands.h"
#include "tools/model-builder/People.h"
#include "tools/model-builder/Weapons.h"

namespace {

using Platform::Node;

// Binary mode and stream buffer iterators keep every byte as it is, line ends and blanks included.
// A file that cannot be opened gives an empty vector, which then differs from the built bytes.
std::vector<unsigned char> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each recipe is made twice: once straight into a model in memory, and once into file bytes that
// the loader reads back. Comparing the two shows what writing and reading would lose.
TEST(Catalogue, ModelsReadBackWithTheirPartsAndVertices) {
  for (const ModelBuilder::Recipe& recipe : ModelBuilder::Catalogue()) {
    SCOPED_TRACE(recipe.resourcePath);
    std::string error;
    const auto built = recipe.build().Build(error);
    ASSERT_NE(built, nullptr) << error;
    const auto bytes = ModelBuilder::BuildFile(recipe, error);
    ASSERT_TRUE(bytes) << error;
    const auto back = Platform::Glb::Read(*bytes, error);
    ASSERT_NE(back, nullptr) << error;
    // The loop below uses one index for both node lists, so a difference in length has to end the
    // test here.
    ASSERT_EQ(back->nodes.size(), built->nodes.size());
    EXPECT_EQ(back->roots, built->roots);
    for (size_t i = 0; i < built->nodes.size(); ++i) {
      const auto &a = built->nodes[i], &b = back->nodes[i];
      SCOPED_TRACE(a.name);
      EXPECT_EQ(b.name, a.name);
      EXPECT_EQ(b.children, a.children);
      // A negative mesh index means a node without a mesh. Only its presence is compared, because
      // the two models may number their meshes differently. A mismatch must stop the test, since
      // both indexes are used just below.
      ASSERT_EQ(b.mesh >= 0, a.mesh >= 0);
      if (a.mesh < 0) continue;
      const Platform::Mesh &ma = *built->meshes[static_cast<size_t>(a.mesh)].mesh,
                           &mb = *back->meshes[static_cast<size_t>(b.mesh)].mesh;
      EXPECT_EQ(mb.Vertices().size(), ma.Vertices().size());
      EXPECT_EQ(mb.TriangleCount(), ma.TriangleCount());
      // Centre and extents are compared with a small tolerance, as the box may be rounded on its
      // way through the file.
      EXPECT_LT(glm::length(mb.GetBounds().center - ma.GetBounds().center), 1e-5f);
      EXPECT_LT(glm::length(mb.GetBounds().extents - ma.GetBounds().extents), 1e-5f);
    }
    EXPECT_EQ(back->VertexCount(), built->VertexCount());
  }
}

TEST(Catalogue, EveryHandAndBraceletOfTheTablesIsMade) {
  std::vector<std::string> paths;
  for (const ModelBuilder::Recipe& recipe : ModelBuilder::Catalogue()) paths.push_back(recipe.resourcePath);
  // The id is padded to three digits, so 1 is looked up as hand_001 and 12 as hand_012.
  for (int id = 1; id <= 12; ++id)
    EXPECT_NE(std::find(paths.begin(), paths.end(), fmt::format("Ingame/Models/hand_{:03}", id)), paths.end()) << id;
  for (int id = 1; id <= 10; ++id)
    EXPECT_NE(std::find(paths.begin(), paths.end(), fmt::format("Ingame/Models/bracelet_{:03}", id)), paths.end())
        << id;
  // The search above finds missing hands; this exact count also finds a thirteenth one or a path
  // listed twice.
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find("/hand_") != p.npos; }),
            12);
}

// The comparison is byte for byte, so any change to a recipe or to the file writer fails here
// until the files under assets are built again.
TEST(Catalogue, ShippedFilesAreWhatTheBuilderMakes) {
  for (const ModelBuilder::Recipe& recipe : ModelBuilder::Catalogue()) {
    SCOPED_TRACE(recipe.resourcePath);
    std::string error;
    const auto bytes = ModelBuilder::BuildFile(recipe, error);
    ASSERT_TRUE(bytes) << error;
    const auto file = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets" / (recipe.resourcePath + ".glb");
    // Comparing inside EXPECT_TRUE keeps the file's bytes out of the failure message, which names
    // the path instead.
    EXPECT_TRUE(ReadFile(file) == *bytes) << file << " is not what model-builder makes now: run it again";
  }
}

// The model cache is emptied on both sides of each test, so no test sees models left by another.
// The engine is a member, so it is made before SetUp and outlives TearDown, and both clearings run
// while it exists.
class ShapeOfModels : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Models::ClearCache(); }
  void TearDown() override { Platform::Models::ClearCache(); }

  // The model built from code, as nodes under a fresh root.
  Node* Show(const ModelBuilder::PartTree& tree) {
    std::string error;
    const auto model = tree.Build(error);
    // ASSERT_NE cannot be used in a function that returns a value, so a failed build is recorded
    // here and the caller gets a root with nothing under it.
    EXPECT_NE(model, nullptr) << error;
    Node* root = Node::Create("Shown");
    if (model) Platform::Models::Instantiate(*model, root);
    return root;
  }
  // The world box of every part under root.
  static Platform::Bounds BoundsOf(Node* root) {
    std::vector<Platform::MeshRenderer*> parts;
    root->GetComponentsInChildren(parts);
    // Starting from the first part's box keeps the world origin out of the result, which a default
    // box might add. With no parts at all, at(0) throws and the test fails instead of measuring
    // nothing.
    Platform::Bounds b = parts.at(0)->GetBounds();
    for (auto* p : parts) b.Encapsulate(p->GetBounds());
    return b;
  }

  Platform::Engine _engine{Platform::EngineConfig{}};
};

TEST_F(ShapeOfModels, TestFigureIsArticulatedAtItsJoints) {
  Node* figure = Show(ModelBuilder::Figures::TestFigure());
  for (const char* path :
       {"Body/Head", "Body/RightArm/RightForeArm/RightHand/weapon_001", "Body/LeftArm/LeftForeArm/LeftHand",
        "Body/RightUpLeg/RightLeg/RightFoot", "Body/LeftUpLeg/LeftLeg/LeftFoot"})
    EXPECT_NE(figure->Find(path), nullptr) << path;
  const Platform::Bounds b = BoundsOf(figure);
  EXPECT_NEAR(b.Min().y, 0.0f, 0.01f) << "stands on its node";
  EXPECT_NEAR(b.Max().y, 1.8f, 0.05f) << "about 1.8 tall";
  EXPECT_GT(figure->Find("Body/RightArm")->Position().x, 0.2f) << "right on +x";
  EXPECT_LT(figure->Find("Body/LeftArm")->Position().x, -0.2f);
  // Feet point the way the figure faces.
  const Platform::Bounds foot =
      figure->Find("Body/RightUpLeg/RightLeg/RightFoot")->GetComponent<Platform::MeshRenderer>()->GetBounds();
  EXPECT_GT(foot.center.z, 0.02f);
  // Turning the shoulder swings the whole arm about the shoulder, hand and mount with it.
  Node* mount = figure->Find("Body/RightArm/RightForeArm/RightHand/weapon_001");
  // The hanging position is copied before the shoulder turns, as the mount itself moves with it.
  const glm::vec3 hanging = mount->Position();
  // A turn of -90 degrees about x takes a point straight below the shoulder to straight in front
  // of it: (0, -0.6, 0) becomes (0, 0, 0.6). The mount therefore ends level with the shoulder,
  // give or take the little it hung forward or back before.
  figure->Find("Body/RightArm")->SetLocalEulerAngles({-90, 0, 0});
  EXPECT_GT(mount->Position().z, hanging.z + 0.5f) << "raised forward";
  EXPECT_NEAR(mount->Position().y, figure->Find("Body/RightArm")->Position().y, 0.05f);
}

TEST_F(ShapeOfModels, WeaponsHaveTheirSilhouettes) {
  Node* axe = Show(ModelBuilder::Weapons::Axe());
  const Platform::Bounds ab = BoundsOf(axe);
  EXPECT_NEAR(ab.Size().y, 0.9f, 0.1f) << "an axe about 0.9 tall";
  EXPECT_GT(ab.Max().z, 0.3f) << "the blade reaches forward";
  EXPECT_LT(ab.Size().x, 0.12f) << "and is thin side on";
  const Platform::Bounds head = axe->Find("Axe/Head")->GetComponent<Platform::MeshRenderer>()->GetBounds();
  EXPECT_GT(head.Size().y, 0.4f) << "a bearded blade, taller than the handle is thick";

  Node* arrow = Show(ModelBuilder::Weapons::Arrow());
  const Platform::Bounds rb = BoundsOf(arrow);
  EXPECT_NEAR(rb.Size().z, 1.1f, 0.1f) << "an arrow about 1.1 long along z";
  // The whole arrow is at most 1.2 long, so one centred on its node could reach no further than
  // 0.6. A tip beyond that means the node lies behind the arrow's middle, nearer the feathers.
  EXPECT_GT(arrow->Find("Arrow/Head")->GetComponent<Platform::MeshRenderer>()->GetBounds().Max().z, 0.6f);
  EXPECT_LT(arrow->Find("Arrow/Fletching")->GetComponent<Platform::MeshRenderer>()->GetBounds().center.z, -0.25f);
}

// The sizes the game's throws and catches are tuned to, and the axis each weapon lies along.
TEST_F(ShapeOfModels, EveryWeaponHasItsSizeAndAxis) {
  // Holding the builder as a plain function pointer lets one loop measure every weapon in the
  // table.
  struct Case {
    const char* name;
    ModelBuilder::PartTree (*build)();
    glm::vec3 size;  // within 15 % on each axis
  };
  const Case cases[] = {
      {"sword, 1 along y", ModelBuilder::Weapons::Sword, {0.07f, 1.0f, 0.3f}},
      {"cutlass, curved back along y", ModelBuilder::Weapons::Cutlass, {0.08f, 1.05f, 0.45f}},
      {"spear, 2 along z", ModelBuilder::Weapons::Spear, {0.18f, 0.18f, 2.05f}},
      {"bomb, 0.4 across", ModelBuilder::Weapons::Bomb, {0.4f, 0.58f, 0.4f}},
      {"dynamite, one stick", ModelBuilder::Weapons::Dynamite, {0.12f, 0.58f, 0.16f}},
      {"dynamites, three sticks along z", ModelBuilder::Weapons::Dynamites, {0.14f, 0.6f, 0.34f}},
      {"shuriken, flat in x-z", ModelBuilder::Weapons::Shuriken, {0.35f, 0.03f, 0.35f}},
      {"shield, facing z", ModelBuilder::Weapons::Shield, {0.7f, 0.7f, 0.2f}},
      {"boomerang, thin in x", ModelBuilder::Weapons::Boomerang, {0.036f, 0.66f, 0.33f}},
      {"bow, along y", ModelBuilder::Weapons::Bow, {0.1f, 1.3f, 0.42f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every weapon gets a root of its own and only the parts under it are measured, so those shown
    // earlier in the loop do not widen the box.
    const glm::vec3 size = BoundsOf(Show(c.build())).Size();
    // The tolerance is a share of each axis's own size: the sword may be 0.15 off along its length
    // of 1.0, but only about 0.01 off in its thickness of 0.07.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], c.size[axis] * 0.15f) << "axis " << axis;
  }
}

TEST_F(ShapeOfModels, ArrowSkinsShareTheArrowsShapeButNotItsLook) {
  // Skin 1 lands at index 0 and is the one the others are compared with at the end, which is why
  // the message there adds one to the index.
  std::vector<size_t> vertexCounts;
  for (int id = 1; id <= 10; ++id) {
    SCOPED_TRACE(id);
    Node* arrow = Show(ModelBuilder::Weapons::ArrowSkin(id));
    const Platform::Bounds b = BoundsOf(arrow);
    EXPECT_NEAR(b.Size().z, 1.1f, 0.1f) << "the same length, so every skin flies and is held alike";
    EXPECT_LT(b.Size().x, 0.3f);
    ASSERT_NE(arrow->Find("Arrow/Head"), nullptr);
    EXPECT_GT(arrow->Find("Arrow/Head")->GetComponent<Platform::MeshRenderer>()->GetBounds().Max().z, 0.6f)
        << "point first along +z";
    EXPECT_LT(arrow->Find("Arrow/Fletching")->GetComponent<Platform::MeshRenderer>()->GetBounds().center.z, -0.25f);
    std::string error;
    // The skin is built once more because Show hands back only nodes, while the vertex count
    // belongs to the model.
    vertexCounts.push_back(ModelBuilder::Weapons::ArrowSkin(id).Build(error)->VertexCount());
  }
  // The skins differ from the Wooden one in more than colour: heads, feathers or trim of their own.
  for (size_t i = 1; i < vertexCounts.size(); ++i) EXPECT_NE(vertexCounts[i], vertexCounts[0]) << "skin " << i + 1;
}

// Points spread over every triangle of a shape (corners, edges and inside), so a long cylinder that
// passes a place with no corner there is still seen.
template <typename Visit>
void Sample(const Platform::Mesh::Data& d, Visit visit) {
  // Eight steps give nine points along each edge and 45 in each triangle.
  constexpr int STEPS = 8;
  // Adding 2 to the index, rather than taking 2 from the unsigned size, keeps an empty index list
  // from wrapping round to a huge limit.
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    const glm::vec3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]], c = d.positions[d.indices[t + 2]];
    for (int i = 0; i <= STEPS; ++i)
      for (int j = 0; i + j <= STEPS; ++j) {
        // u and v are the shares of the way from a towards b and towards c. Since i + j never
        // exceeds STEPS, u + v stays within 1 and the point stays in the triangle: i = 8, j = 0
        // gives b, and i = j = 4 gives the middle of the edge from b to c.
        const float u = static_cast<float>(i) / STEPS, v = static_cast<float>(j) / STEPS;
        visit(a + (b - a) * u + (c - a) * v);
      }
  }
}

// Distance from the z axis, which is the line the forearm and the bracelets are both measured
// around.
float Radial(const glm::vec3& p) { return glm::length(glm::vec2(p.x, p.y)); }

// The hands test checks the forearm over this distance to each side of BRACELET_Z, and the
// bracelets test holds every ring to the same half width. Sharing the value ensures that no ring
// reaches past the part of the wrist that was checked.
constexpr float BRACELET_HALF_WIDTH = 0.019f;

TEST_F(ShapeOfModels, HandsReachForwardWithAGripAndABraceletFitsTheirWrists) {
  ASSERT_EQ(ModelBuilder::Hands::All().size(), 12u);
  for (size_t i = 0; i < ModelBuilder::Hands::All().size(); ++i) {
    SCOPED_TRACE("hand " + std::to_string(i + 1));
    // The tree is kept as well as shown, because the wrist is later measured on its shapes and not
    // on the nodes.
    ModelBuilder::PartTree tree = ModelBuilder::Hands::All()[i]();
    Node* hand = Show(tree);
    for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Little"})
      EXPECT_NE(hand->Find(std::string("RightForeArm/RightHand/") + finger + "1/" + finger + "2"), nullptr) << finger;
    Node* mount = hand->Find("RightForeArm/RightHand/weapon_001");
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->GetComponent<Platform::MeshRenderer>(), nullptr) << "the mount is empty";
    // The mount lies in the palm: past the wrist, short of the knuckles, on the palm's side (-x).
    EXPECT_GT(mount->Position().z, ModelBuilder::Hands::WRIST_Z + 0.02f);
    // Together with the check before it, this leaves the mount a stretch of 0.07 along z, from
    // 0.02 to 0.09 past the wrist.
    EXPECT_LT(mount->Position().z, ModelBuilder::Hands::WRIST_Z + 0.09f);
    EXPECT_LT(mount->Position().x, -0.02f);
    const Platform::Bounds b = BoundsOf(hand);
    EXPECT_LT(b.Min().z, 0.02f) << "from the elbow";
    EXPECT_GT(b.Max().z, ModelBuilder::Hands::WRIST_Z + 0.14f) << "to the fingertips";
    EXPECT_LT(b.Size().x, 0.24f) << "clear of the middle of the view";
    EXPECT_LT(b.Size().y, 0.24f);
    // Where a bracelet sits, nothing of the forearm stands out past the fit radius.
    float widest = 0.0f;
    // Shape data is in the part's own space, so BRACELET_Z and the radius are measured from the
    // first part's origin, wherever the hand is shown.
    Sample(tree.Shapes(0).Data(), [&](const glm::vec3& p) {
      if (std::abs(p.z - ModelBuilder::Hands::BRACELET_Z) < BRACELET_HALF_WIDTH) widest = std::max(widest, Radial(p));
    });
    EXPECT_LE(widest, ModelBuilder::Hands::WRIST_FIT_RADIUS);
    // widest starts at zero, so a forearm with no point in the band would pass the upper limit
    // unnoticed; this lower limit makes that fail.
    EXPECT_GT(widest, 0.02f) << "but there is a wrist";
  }
}

TEST(Bracelets, RingsSlipOverTheWristAndStayNarrow) {
  // Checked when the test is compiled, so constants that would let the ring cut into the wrist
  // never get as far as a run.
  static_assert(ModelBuilder::Bracelets::INNER_RADIUS > ModelBuilder::Hands::WRIST_FIT_RADIUS);
  ASSERT_EQ(ModelBuilder::Bracelets::All().size(), 10u);
  for (size_t i = 0; i < ModelBuilder::Bracelets::All().size(); ++i) {
    SCOPED_TRACE("bracelet " + std::to_string(i + 1));
    ModelBuilder::PartTree tree = ModelBuilder::Bracelets::All()[i]();
    // Only the first part is sampled below, so a bracelet made of several parts would go partly
    // unmeasured.
    ASSERT_EQ(tree.Count(), 1u);
    // inner begins larger than any bracelet so that the first point replaces it; the other two
    // grow from zero.
    float inner = 1.0f, outer = 0.0f, halfWidth = 0.0f;
    // Points between the corners matter here, because the flat sides of a ring come nearer to the
    // axis than its corners do. With twelve sides and corners at 0.05, the middle of a side is
    // only about 0.048 away.
    Sample(tree.Shapes(0).Data(), [&](const glm::vec3& p) {
      inner = std::min(inner, Radial(p));
      outer = std::max(outer, Radial(p));
      halfWidth = std::max(halfWidth, std::abs(p.z));
    });
    // The hands test keeps every forearm within WRIST_FIT_RADIUS, so this extra 0.001 is the least
    // gap between any hand and any bracelet.
    EXPECT_GE(inner, ModelBuilder::Hands::WRIST_FIT_RADIUS + 0.001f) << "clear of the forearm";
    EXPECT_LT(outer, 0.08f) << "a bracelet, not a shield";
    EXPECT_LE(halfWidth, BRACELET_HALF_WIDTH);
  }
}

}  // namespace

namespace {

TEST_F(ShapeOfModels, EveryPersonStandsAboutAsTallAsAManWithEveryMount) {
  for (const ModelBuilder::People::Figure& f : ModelBuilder::People::All()) {
    SCOPED_TRACE(f.name);
    Node* figure = Show(f.build());
    // Find needs the full path from the root, so a mount that exists but hangs from the wrong
    // joint fails as well.
    for (const char* path : {"Hips/Spine/Head", "Hips/Spine/BackMount", "Hips/Spine/ArrowHit",
                             "Hips/Spine/RightArm/RightForeArm/RightHand/RightWeaponMount",
                             "Hips/Spine/RightArm/RightForeArm/RightHand/RightCatch",
                             "Hips/Spine/RightArm/RightForeArm/RightHand/RightCatchMarker",
                             "Hips/Spine/LeftArm/LeftForeArm/LeftHand/LeftWeaponMount",
                             "Hips/RightUpLeg/RightLeg/RightFoot", "Hips/LeftUpLeg/LeftLeg/LeftFoot"})
      EXPECT_NE(figure->Find(path), nullptr) << path;
    const Platform::Bounds b = BoundsOf(figure);
    EXPECT_NEAR(b.Min().y, 0.0f, 0.01f) << "stands on its node";
    // Hats and crowns may add a little.
    EXPECT_GT(b.Max().y, 1.75f);
    // The upper limit leaves more room than the lower one, so that headwear fits without letting a
    // bare figure shrink.
    EXPECT_LT(b.Max().y, 2.05f);
    EXPECT_GT(figure->Find("Hips/Spine/RightArm")->Position().x, 0.2f) << "right on +x";
    EXPECT_GT(figure->Find("Hips/Spine/ArrowHit")->Position().z, 0.0f) << "the chest faces +z";
    // The figure is removed at once so that the people do not pile up in the world as the loop
    // goes on. This has to come last, since the checks above still look up its nodes.
    Platform::DestroyImmediate(figure);
  }
}

}  // namespace
