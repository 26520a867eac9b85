// Meshes: the primitives' sizes and windings, mesh data from content and what broken data does,
// and renderer bounds in the world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/MeshJson.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

using Platform::Mesh;
using Platform::MeshRenderer;
using Platform::PrimitiveType;

// Each shape is checked through its whole chain of detail levels, following LowDetail until it
// returns null. A new level is therefore covered without touching the table.
TEST(Primitives, SizesAndOutwardWinding) {
  struct Case {
    PrimitiveType type;
    // Full extent along x, y and z, not half of it. A zero marks the axis in which a flat shape
    // has no thickness: y for the plane, z for the quad.
    glm::vec3 size;
    // Chooses what "outward" means below: away from the centre of the bounds when true, a fixed
    // direction when false.
    bool closed;
  };
  const Case cases[] = {
      {PrimitiveType::Box, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
      {PrimitiveType::Capsule, {1, 2, 1}, true}, {PrimitiveType::Cylinder, {1, 2, 1}, true},
      {PrimitiveType::Cone, {1, 1, 1}, true},    {PrimitiveType::Plane, {10, 0, 10}, false},
      {PrimitiveType::Quad, {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    const std::string name(Platform::Primitives::Name(c.type));
    SCOPED_TRACE(name);
    Platform::MeshPtr m = Platform::Primitives::Get(c.type);
    ASSERT_NE(m, nullptr);
    // Compares pointers, so a second Get must return the very same mesh, not an equal one.
    EXPECT_EQ(m, Platform::Primitives::Get(c.type)) << "built once, shared";
    EXPECT_EQ(Platform::Primitives::FromName(name), c.type);
    // Every level of detail has the same size and winding as the full one.
    for (Platform::MeshPtr level = m; level; level = level->LowDetail()) {
      SCOPED_TRACE(level->Name());
      const glm::vec3 size = level->GetBounds().Size();
      EXPECT_NEAR(size.x, c.size.x, 1e-4f);
      EXPECT_NEAR(size.y, c.size.y, 1e-4f);
      EXPECT_NEAR(size.z, c.size.z, 1e-4f);
      EXPECT_LE(level->TriangleCount(), 400u) << "low-poly: a battle draws hundreds of these";
      // Front faces (cross(b - a, c - a)) point away from the middle of closed shapes, and up or
      // towards -z for the flat ones.
      const auto& v = level->Vertices();
      const auto& idx = level->Indices();
      int wrong = 0;
      // Indices come in threes, one triangle each.
      for (size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
        // The order of the corners sets the sign. For (0,0,0), (0,1,0), (1,0,0) the cross product
        // is (0,0,-1), so that triangle faces -z.
        const glm::vec3 face = glm::cross(b - a, d - a);
        // The middle of the triangle minus the centre of the bounds points outward for convex
        // shapes like these. A shape with a hollow in it would need another test.
        const glm::vec3 out = c.closed ? (a + b + d) / 3.0f - level->GetBounds().center
                                       : (c.type == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1));
        // Zero counts as wrong too, so a triangle with no area, whose cross product is zero, also
        // fails.
        if (glm::dot(face, out) <= 0.0f) ++wrong;
        // The stored normal must lie on the same side as the winding, or a face would be drawn
        // from one side and lit from the other. Only the first corner of each triangle is
        // compared.
        if (glm::dot(face, v[idx[t]].normal) <= 0.0f) ++wrong;
      }
      EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(Platform::Primitives::FromName("Box").has_value()) << "names are exact";
  }
}

TEST(MeshData, DerivesNormalsAndRejectsBrokenData) {
  // The four lists are positions, normals, colours and indices. Normals and colours are left empty
  // here so that Create has to fill them in.
  Mesh::Data tri{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2}};
  std::string error;
  auto ok = Mesh::Create("tri", tri, &error);
  ASSERT_NE(ok, nullptr) << error;
  // The winding 0, 1, 2 gives cross((0,1,0), (1,0,0)) = (0,0,-1), hence -1 in z.
  EXPECT_NEAR(ok->Vertices()[0].normal.z, -1.0f, 1e-6f) << "the normal follows the winding";
  EXPECT_EQ(ok->Vertices()[0].color, glm::vec4(1.0f)) << "white without colours";
  // Even the same name and data give a new id, so an id stands for one mesh object and not for its
  // contents.
  EXPECT_NE(ok->Id(), Mesh::Create("tri", tri)->Id()) << "ids are never shared";

  struct Case {
    const char* name;
    Mesh::Data data;
    // A fragment of the expected message, so the wording around it may change.
    const char* expect;
  };
  const float nan = std::nanf("");
  // Each row breaks one rule. Three vertices allow indices 0 to 2, so 3 is the first one out of
  // range, and two indices cannot make a triangle. Normals and colours may be left out, but when
  // given there must be one for each vertex.
  const Case cases[] = {
      {"empty", {}, "no vertices"},
      {"no triangles", {{{0, 0, 0}}, {}, {}, {}}, "no triangles"},
      {"partial triangle", {tri.positions, {}, {}, {0, 1}}, "whole triangles"},
      {"index past end", {tri.positions, {}, {}, {0, 1, 3}}, "past the last vertex"},
      {"normals short", {tri.positions, {{0, 0, 1}}, {}, {0, 1, 2}}, "1 normals for 3 vertices"},
      {"colours short", {tri.positions, {}, {{1, 1, 1, 1}}, {0, 1, 2}}, "colours"},
      {"not finite", {{{0, 0, 0}, {0, nan, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2}}, "vertex 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    // On failure Create returns null and writes the reason into the string.
    EXPECT_EQ(Mesh::Create(c.name, c.data, &why), nullptr);
    EXPECT_NE(why.find(c.expect), std::string::npos) << why;
  }
}

TEST(MeshData, OutlineNormalsCloseHardCorners) {
  // A box's corner has three face normals; the hull moves it along their average so the pushed-out
  // faces still meet.
  const auto& v = Platform::Primitives::Get(PrimitiveType::Box)->Vertices();
  for (const auto& vertex : v) {
    EXPECT_NEAR(glm::length(vertex.outlineNormal), 1.0f, 1e-5f);
    // The three face normals at a corner add up to (±1, ±1, ±1), whose length is the square root
    // of 3, so each part is about 0.577 once normalised. abs covers the corners on both sides.
    EXPECT_NEAR(std::abs(vertex.outlineNormal.x), 1.0f / std::sqrt(3.0f), 1e-5f);
  }
}

// Same order as for materials: engine first, then component registration, then the templates each
// test writes.
class MeshContentTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Render::RegisterComponents(); }
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(MeshContentTest, MeshFieldForms) {
  // A flat list, read three numbers to a vertex: 12 numbers make four vertices, and 12 indices
  // make four triangles.
  _assets.Write("Meshes/Wedge", R"({"vertices": [0,0,0, 0,1,0, 1,0,0, 0,0,1],
                                    "indices": [0,1,2, 0,2,3, 0,3,1, 1,3,2]})");
  // A mesh can be a primitive's bare name, an object naming a primitive, a path to a mesh file, or
  // inline data. Inline vertices may be nested triples, and a colour may have three or four
  // numbers, even within one list.
  const char* forms[] = {
      R"("box")",
      R"({"primitive": "cone"})",
      R"({"resource": "Meshes/Wedge"})",
      R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2], "colors": [[1,0,0],[0,1,0],[0,0,1,0.5]]})",
  };
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    std::string error;
    EXPECT_NE(Platform::MeshJson::Parse(nlohmann::json::parse(form), error), nullptr) << error;
  }
  std::string error;
  EXPECT_EQ(Platform::MeshJson::LoadResource("Meshes/Wedge", error),
            Platform::MeshJson::LoadResource("Meshes/Wedge", error))
      << "a mesh file is loaded once";
  // A template instantiated many times with inline data still shares one mesh (and one batch).
  _assets.Write("Test/Inline", R"({"name": "Shard", "components": [{"type": "MeshRenderer",
      "mesh": {"vertices": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2]}, "shading": "smooth"}]})");
  MeshRenderer* a = Platform::Templates::Instantiate("Test/Inline")->GetComponent<MeshRenderer>();
  MeshRenderer* b = Platform::Templates::Instantiate("Test/Inline")->GetComponent<MeshRenderer>();
  // Pointer equality again: two equal meshes with separate ids would not count as shared.
  EXPECT_EQ(a->GetMesh(), b->GetMesh());
  EXPECT_EQ(a->GetShading(), MeshRenderer::Shading::Smooth);
}

TEST_F(MeshContentTest, BrokenMeshWarnsOnceNamingTheNodeAndDrawsNothing) {
  // Among these, five numbers do not make whole vertices, 7 and -2 lie outside the three vertices
  // given, and "uvs" is refused as an unknown key even though its list is empty.
  const char* bad[] = {
      R"("sphear")",
      R"({"primitive": 3})",
      R"({"vertices": [0,0,0, 1,1], "indices": [0,0,0]})",
      R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,7]})",
      R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,-2]})",
      R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2], "uvs": []})",
      R"({"vertices": [[0,0,0],[0,"x",0],[1,0,0]], "indices": [0,1,2]})",
      R"({"resource": "Meshes/Nowhere"})",
      R"([1, 2, 3])",
  };
  for (const char* field : bad) {
    SCOPED_TRACE(field);
    Platform::Log::Capture log;
    // The bad mesh sits on a child, so the warning has to give the path "Stage/Pillar" and not
    // just the root's name.
    _assets.Write("Test/Broken", std::string(R"({"name": "Stage", "children": [{"name": "Pillar", "components": [
        {"type": "MeshRenderer", "mesh": )") +
                                     field + "}]}]}");
    Platform::Node* n = Platform::Templates::Instantiate("Test/Broken");
    ASSERT_NE(n, nullptr) << "the rest of the template still loads";
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Stage/Pillar"));
    // The component itself stays on the node. Only its mesh is null, so code that reads GetMesh
    // has to allow for that.
    EXPECT_EQ(n->Find("Pillar")->GetComponent<MeshRenderer>()->GetMesh(), nullptr);
    // Removes this pass's Stage at once, before the next one is built.
    Platform::DestroyImmediate(n);
  }
}

// The capsule is 1 x 2 x 1 and the scales multiply down the tree: x is 2 * 0.5 * 1 = 1, y is 2 * 1
// * 2 = 4, z is 2 * 0.25 * 1 = 0.5.
TEST_F(MeshContentTest, WorldBoundsFollowTheNode) {
  Platform::Node* parent = Platform::Node::Create("Parent");
  parent->SetPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  Platform::Node* n = Platform::Node::Create("Limb", parent);
  n->SetLocalScale({0.5f, 1.0f, 0.25f});
  auto* r = n->AddComponent<MeshRenderer>();
  r->SetMesh(Platform::Primitives::Get(PrimitiveType::Capsule));
  Platform::Bounds b = r->GetBounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(b.Size().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.Size().y, 4.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 0.5f, 1e-4f);
  // The node's scale applies along its own axes before the turn, so the 4 units of height now lie
  // along x and the 1 unit of width along y.
  n->SetLocalEulerAngles({0, 0, 90});  // lying on its side: long along x now
  b = r->GetBounds();
  EXPECT_NEAR(b.Size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.Size().y, 1.0f, 1e-4f);
  parent->SetPosition({0, 5, 0});
  // Bounds are asked for again after the move. The Bounds value b taken earlier is a copy and does
  // not follow the node.
  EXPECT_NEAR(r->GetBounds().center.y, 5.0f, 1e-5f) << "a parent's move is seen";
}

}  // namespace
