// .glb files: what the engine writes reads back the same, a file made the way a modelling program
// makes it lands in our left-handed space facing the right way, and every kind of damage is refused
// with words that say what is wrong (never a crash).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <tuple>

#include "platform/core/MathUtil.h"
#include "platform/render/GlbFile.h"
#include "support/GlbBytes.h"

namespace {

using Platform::Color;
using Platform::Mesh;
using Platform::Model;
using TestSupport::GlbParts;
using TestSupport::OneTriangle;
using TestSupport::PackGlb;

// BLUE is half transparent, so the round trip also has to carry alpha.
constexpr Color RED{0.9f, 0.2f, 0.1f, 1.0f}, GREEN{0.2f, 0.8f, 0.3f, 1.0f}, BLUE{0.1f, 0.3f, 0.95f, 0.5f};

// Two quads of a colour each, four corners per quad shared by its two triangles.
Platform::MeshPtr TwoQuads() {
  // Each quad adds four corners and six indices, so the mesh has 12 vertices and 6 triangles. The
  // vertex counts compared later show whether corners were split or merged on the way.
  Mesh::Data d;
  auto quad = [&](float z, const Color& c) {
    // Taken before the corners are added, so it is the index of this quad's first corner.
    const auto first = static_cast<uint32_t>(d.positions.size());
    for (glm::vec3 p : {glm::vec3(0, 0, z), glm::vec3(0, 1, z), glm::vec3(1, 1, z), glm::vec3(1, 0, z)}) {
      d.positions.push_back(p);
      d.normals.push_back({0, 0, -1});
      d.colors.push_back(c);
    }
    // The two triangles share the diagonal from corner 0 to corner 2. Both are wound so that their
    // face normal is -z, the same as the stored normals.
    d.indices.insert(d.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  quad(0.0f, RED);
  quad(0.5f, GREEN);
  // Red comes again after green, so grouping triangles by colour would change their order.
  // Triangles() sorts its rows, so that would still count as equal.
  quad(1.0f, RED);
  return Mesh::Create("TwoQuads", d);
}

// One triangle whose corners differ in colour, so only vertex colours can carry it.
Platform::MeshPtr Rainbow() {
  // The empty second list means no normals, which matches the hasNormals of false this mesh gets
  // in the round trip.
  return Mesh::Create("Rainbow", Mesh::Data{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {RED, GREEN, BLUE}, {0, 1, 2}});
}

// What a mesh draws, whatever order its vertices come in: each triangle by its corners (starting at
// the smallest, winding kept), its face normal and its corner colours.
std::vector<std::vector<float>> Triangles(const Mesh& m) {
  // Each row holds 24 numbers: 3 for the face normal, then 3 for position and 4 for colour at each
  // of three corners.
  std::vector<std::vector<float>> out;
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    std::array<uint32_t, 3> c = {idx[t], idx[t + 1], idx[t + 2]};
    // Corners are ordered by x, then y, then z. The loop below turns the triangle until the
    // smallest comes first: C, A, B becomes A, B, C. Turning keeps the winding, where sorting the
    // corners could reverse it and hide a flipped face. Corners at equal positions do not keep the
    // loop going, as the comparison is strict.
    auto key = [&](uint32_t i) { return std::tuple(v[i].position.x, v[i].position.y, v[i].position.z); };
    while (key(c[0]) > key(c[1]) || key(c[0]) > key(c[2])) std::rotate(c.begin(), c.begin() + 1, c.end());
    std::vector<float> row;
    // Computed from the corners and not from the stored normals, so a reversed winding shows as a
    // change of sign. The triangle needs an area, or there is no direction to normalise.
    const glm::vec3 face =
        glm::normalize(glm::cross(v[c[1]].position - v[c[0]].position, v[c[2]].position - v[c[0]].position));
    for (int k = 0; k < 3; ++k) row.push_back(face[k]);
    for (uint32_t i : c) {
      for (int k = 0; k < 3; ++k) row.push_back(v[i].position[k]);
      for (int k = 0; k < 4; ++k) row.push_back(v[i].color[k]);
    }
    out.push_back(row);
  }
  // Rows are sorted by value, so two meshes with the same triangles in another order give the same
  // list.
  std::sort(out.begin(), out.end());
  return out;
}

void ExpectNear(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
  // The sizes are checked first because the loops index b by a's sizes. An ASSERT in a helper
  // leaves only the helper; the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t k = 0; k < a[i].size(); ++k) ASSERT_NEAR(a[i][k], b[i][k], 1e-4f) << "triangle " << i << " value " << k;
}

std::shared_ptr<Model> Read(const std::vector<unsigned char>& bytes) {
  std::string error;
  auto model = Platform::Glb::Read(bytes, error);
  // This reports the reader's message but does not stop the test, so callers check the pointer
  // themselves before using it.
  EXPECT_NE(model, nullptr) << error;
  return model;
}

TEST(GlbFile, WrittenModelReadsBackTheSame) {
  Model m;
  m.meshes = {{TwoQuads(), true}, {Rainbow(), false}};
  // Root holds Left, Right and Flag, and Flag holds weapon_001. Left and Right both use mesh 0,
  // and -1 stands for no mesh. Root's turn about all three axes and its uneven scale would show an
  // axis mixed up or mirrored on only one side of the round trip. The quaternion {1, 0, 0, 0} has
  // w first and is no rotation.
  m.nodes = {{"Root", {1, 2, 3}, Platform::Math::Euler(10, 20, 30), {1, 2, 1}, -1, {1, 2, 3}},
             {"Left", {-0.5f, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}, 0, {}},
             {"Right", {0.5f, 0, 0}, Platform::Math::Euler(0, 90, 0), {1, 1, 1}, 0, {}},
             {"Flag", {0, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}, 1, {4}},
             {"weapon_001", {0, 0.2f, 0.1f}, {1, 0, 0, 0}, {1, 1, 1}, -1, {}}};
  m.roots = {0};
  std::string error;
  const auto bytes = Platform::Glb::Write(m, error);
  ASSERT_TRUE(bytes) << error;
  const auto back = Read(*bytes);
  ASSERT_NE(back, nullptr);

  ASSERT_EQ(back->nodes.size(), m.nodes.size());
  EXPECT_EQ(back->roots, m.roots);
  // Nodes are compared index by index, because children, roots and the order of the parts all
  // refer to these indices.
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    const auto &a = m.nodes[i], &b = back->nodes[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.children, a.children);
    EXPECT_EQ(b.mesh, a.mesh) << "a mesh two parts share stays one mesh";
    EXPECT_LT(glm::length(b.position - a.position), 1e-5f);
    // The angle between the two is compared, not their numbers, since a quaternion and its
    // negative are the same rotation.
    EXPECT_LT(Platform::Math::Angle(b.rotation, a.rotation), 0.01f);
    EXPECT_LT(glm::length(b.scale - a.scale), 1e-5f);
  }
  ASSERT_EQ(back->meshes.size(), m.meshes.size());
  for (size_t i = 0; i < m.meshes.size(); ++i) {
    const Mesh &a = *m.meshes[i].mesh, &b = *back->meshes[i].mesh;
    SCOPED_TRACE(a.Name());
    EXPECT_EQ(b.Name(), a.Name());
    EXPECT_EQ(b.Vertices().size(), a.Vertices().size());
    EXPECT_EQ(b.TriangleCount(), a.TriangleCount());
    // Rainbow went in without normals, and that must still be known after reading, even if the
    // mesh has been given some.
    EXPECT_EQ(back->meshes[i].hasNormals, m.meshes[i].hasNormals);
    ExpectNear(Triangles(b), Triangles(a));
  }
  EXPECT_EQ(back->VertexCount(), m.VertexCount());
}

TEST(GlbFile, AnExportLandsInOurSpace) {
  // glTF's right of a figure facing +z is -x; ours is +x. The triangle faces the figure's front.
  GlbParts p = OneTriangle();
  const auto model = Read(PackGlb(p));
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->nodes.size(), 1u);
  const Platform::ModelNode& hand = model->nodes[0];
  EXPECT_EQ(hand.name, "RightHand");
  // The file has the hand at x = -0.5; the reader mirrors x, so it lands at +0.5.
  EXPECT_LT(glm::length(hand.position - glm::vec3(0.5f, 1, 0)), 1e-6f) << "on the right, as it was drawn";
  ASSERT_EQ(hand.mesh, 0);
  const Mesh& palm = *model->meshes[0].mesh;
  EXPECT_EQ(palm.Name(), "Palm");
  EXPECT_TRUE(model->meshes[0].hasNormals);
  const auto& v = palm.Vertices();
  const auto& idx = palm.Indices();
  // Mirroring x alone would turn the triangle's front to the back. The order of its corners has to
  // be reversed as well for this cross product to keep pointing to +z.
  const glm::vec3 face = glm::cross(v[idx[1]].position - v[idx[0]].position, v[idx[2]].position - v[idx[0]].position);
  EXPECT_GT(face.z, 0.0f) << "front face still towards +z, wound as our world winds";
  EXPECT_NEAR(v[0].normal.z, 1.0f, 1e-6f);
  EXPECT_NEAR(v[1].position.x, -1.0f, 1e-6f) << "the corner at glTF's +x is on our -x";
  // glTF stores base colours as linear light, while ours are as seen on screen: ((0.5 + 0.055) /
  // 1.055) ^ 2.4 is about 0.214.
  EXPECT_NEAR(v[0].color.r, 0.5f, 1e-3f) << "a linear base colour of 0.214 is mid grey on screen";

  // A quarter turn about +y in glTF turns the front from +z to glTF's +x: the figure's left, our -x.
  p.json["nodes"][0]["rotation"] = {0, std::sqrt(0.5), 0, std::sqrt(0.5)};
  const auto turned = Read(PackGlb(p));
  ASSERT_NE(turned, nullptr);
  // Mirroring x also reverses turns about y, so the front goes to -x here and not to +x.
  EXPECT_LT(glm::length(turned->nodes[0].rotation * glm::vec3(0, 0, 1) - glm::vec3(-1, 0, 0)), 1e-5f);
  // A matrix says the same as translation and rotation.
  p.json["nodes"][0].erase("rotation");
  // glTF lets a node have either a matrix or separate parts, so both parts go before the matrix
  // comes in.
  p.json["nodes"][0].erase("translation");
  // The numbers run column by column. The third column, (1, 0, 0), is where +z goes, the same
  // quarter turn as before; the last one holds the translation (-0.5, 1, 0).
  p.json["nodes"][0]["matrix"] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, -0.5, 1, 0, 1};
  const auto matrix = Read(PackGlb(p));
  ASSERT_NE(matrix, nullptr);
  EXPECT_LT(glm::length(matrix->nodes[0].rotation * glm::vec3(0, 0, 1) - glm::vec3(-1, 0, 0)), 1e-5f);
  EXPECT_LT(glm::length(matrix->nodes[0].position - glm::vec3(0.5f, 1, 0)), 1e-6f);

  // Vertex colours as modelling programs export them, 16-bit normalised, times the base colour.
  const uint16_t colors[12] = {65535, 0, 0, 65535, 0, 65535, 0, 65535, 65535, 65535, 65535, 32768};
  // The original data takes 80 bytes: 36 of positions, 36 of normals, 6 of indices from byte 72,
  // and 2 of padding. The colours add 3 corners * 4 channels * 2 bytes = 24, so the buffer grows
  // to 104 and its declared length has to follow.
  p.bin.resize(104);
  std::memcpy(p.bin.data() + 80, colors, sizeof colors);
  p.json["buffers"][0]["byteLength"] = 104;
  // The file already has three views and three accessors, so the new ones both get index 3.
  p.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 80}, {"byteLength", 24}});
  p.json["accessors"].push_back(
      {{"bufferView", 3}, {"componentType", 5123}, {"normalized", true}, {"count", 3}, {"type", "VEC4"}});
  p.json["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 3;
  const auto painted = Read(PackGlb(p));
  ASSERT_NE(painted, nullptr);
  // A full channel times the linear base of 0.214 is 0.5 on screen. The last alpha, 32768 / 65535,
  // is 0.5 already and must not go through that conversion.
  const auto& pv = painted->meshes[0].mesh->Vertices();
  EXPECT_LT(glm::length(pv[0].color - Color(0.5f, 0, 0, 1)), 2e-3f) << "red corner, on a grey base";
  EXPECT_LT(glm::length(pv[1].color - Color(0, 0.5f, 0, 1)), 2e-3f);
  EXPECT_LT(glm::length(pv[2].color - Color(0.5f, 0.5f, 0.5f, 0.5f)), 2e-3f) << "alpha is not light: unchanged";
}

TEST(GlbFile, DrawingModes) {
  struct Case {
    int mode;
    size_t triangles;  // 0: no mesh at all
  };
  // In glTF 4 is a triangle list, 5 a strip and 6 a fan; three corners make one triangle in each.
  // 0 is points, 1 lines and 3 a line strip.
  for (const Case c : {Case{4, 1}, Case{5, 1}, Case{6, 1}, Case{0, 0}, Case{1, 0}, Case{3, 0}}) {
    SCOPED_TRACE(c.mode);
    GlbParts p = OneTriangle();
    p.json["meshes"][0]["primitives"][0]["mode"] = c.mode;
    const auto model = Read(PackGlb(p));
    ASSERT_NE(model, nullptr);
    if (c.triangles == 0) {
      EXPECT_EQ(model->nodes[0].mesh, -1) << "points and lines are nothing a part draws";
      continue;
    }
    const Mesh& m = *model->meshes[0].mesh;
    ASSERT_EQ(m.TriangleCount(), c.triangles);
    const auto& v = m.Vertices();
    const auto& idx = m.Indices();
    // Strips and fans are turned into lists while reading, and their triangles must be wound like
    // those of a plain list.
    EXPECT_GT(glm::cross(v[idx[1]].position - v[idx[0]].position, v[idx[2]].position - v[idx[0]].position).z, 0.0f);
  }
}

TEST(GlbFile, PartsNoModelUsesAreLeftOut) {
  // Textures, animations and skins are read by nobody; not even broken ones stop the model.
  GlbParts p = OneTriangle();
  // The indices 9, 4, 3, 8 and 7 below all name things this file does not have. The reader must
  // pass over these parts without following them.
  p.json["images"] = {{{"bufferView", 9}, {"mimeType", "image/png"}}, {{"uri", "/etc/passwd"}}};
  p.json["textures"] = {{{"source", 4}}};
  p.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  p.json["animations"] = {{{"channels", {{{"sampler", 3}, {"target", {{"node", 8}, {"path", "rotation"}}}}}},
                           {"samplers", nlohmann::json::array()}}};
  p.json["skins"] = {{{"joints", {7}}}};
  // A required extension does not always stop the reader: this one is let through, while the
  // compressed meshes in the next test are refused.
  p.json["extensionsRequired"] = {"KHR_materials_unlit"};
  p.json["extensionsUsed"] = {"KHR_materials_unlit"};
  ASSERT_NE(Read(PackGlb(p)), nullptr);
}

// Each case damages the one-triangle file in one way; the reader must refuse it, saying so.
TEST(GlbFile, DamagedFilesSayWhatIsWrong) {
  using Bytes = std::vector<unsigned char>;
  struct Case {
    const char* name;
    // Changes the JSON or the binary data before packing, so the container around it stays well
    // formed. A null function means there is nothing to do at this stage.
    std::function<void(GlbParts&)> damageParts;
    // Changes the packed bytes, for damage to the container itself.
    std::function<void(Bytes&)> damageBytes;
    // A part of the message that must appear, so a file refused for some other reason fails the
    // test.
    const char* says;
  };
  // Writes the number lowest byte first, as .glb stores it. The version is at byte 4, the JSON
  // chunk's length at 12, its type at 16, and its text begins at 20.
  auto u32 = [](Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  const Case cases[] = {
      {"empty", nullptr, [](Bytes& b) { b.clear(); }, "too short"},
      {"cut short", nullptr, [](Bytes& b) { b.resize(b.size() - 10); }, "the header gives a length of"},
      {"only a header", nullptr, [](Bytes& b) { b.resize(16); }, "too short"},
      {"wrong magic", nullptr, [](Bytes& b) { b[0] = 'x'; }, "not a glTF binary file"},
      {"version 1", nullptr, [&](Bytes& b) { u32(b, 4, 1); }, "version 1, not 2"},
      {"JSON chunk longer than the file", nullptr, [&](Bytes& b) { u32(b, 12, 1u << 30); }, "runs past the end"},
      {"binary chunk eight bytes too long", nullptr,
       [&](Bytes& b) {
         // This is where the binary chunk's header starts. The bytes from here to the end include
         // that 8-byte header, which a chunk's length does not count. With 300 bytes of JSON and
         // 80 of data, json is 320 and the file 408 long, so 88 is written in place of 80.
         const size_t json = 20 + (b[12] | b[13] << 8 | b[14] << 16);
         u32(b, json, static_cast<uint32_t>(b.size() - json));
       },
       "runs past the end"},
      {"first chunk binary", nullptr, [&](Bytes& b) { u32(b, 16, 0x004E4942); }, "first chunk is not JSON"},
      {"JSON chunk of garbage", [](GlbParts&) {}, [](Bytes& b) { std::fill(b.begin() + 20, b.begin() + 40, '#'); },
       "does not parse"},
      {"JSON nested too deep",
       [](GlbParts& p) {
         // Each round wraps the value in one more array, 100 levels in all.
         nlohmann::json deep = 1;
         for (int i = 0; i < 100; ++i) deep = nlohmann::json::array({deep});
         p.json["extras"] = deep;
       },
       nullptr, "nests deeper"},
      {"accessor past its view", [](GlbParts& p) { p.json["accessors"][0]["count"] = 300; }, nullptr,
       "reaches past the 36 bytes of buffer view 0"},
      {"accessor offset past its view", [](GlbParts& p) { p.json["accessors"][1]["byteOffset"] = 1u << 31; }, nullptr,
       "reaches past"},
      {"huge accessor without data",
       [](GlbParts& p) {
         // Without a view there are no stored bytes to measure the count against, so it needs a
         // limit of its own.
         p.json["accessors"][0].erase("bufferView");
         p.json["accessors"][0]["count"] = 4000000000u;
       },
       nullptr, "elements, more than"},
      {"view past its buffer", [](GlbParts& p) { p.json["bufferViews"][2]["byteLength"] = 4000; }, nullptr,
       "reaches past its buffer's 80 bytes"},
      {"accessor that is not there",
       [](GlbParts& p) { p.json["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }, nullptr,
       "names accessor 9"},
      {"positions of bytes", [](GlbParts& p) { p.json["accessors"][0]["componentType"] = 5121; }, nullptr,
       "does not fit it"},
      {"index past the vertices", [](GlbParts& p) { p.bin[74] = 7; }, nullptr, "is 7, past its 3 vertices"},
      {"sparse accessor",
       [](GlbParts& p) {
         p.json["accessors"][0]["sparse"] = {
             {"count", 1}, {"indices", {{"bufferView", 2}, {"componentType", 5123}}}, {"values", {{"bufferView", 0}}}};
       },
       nullptr, "is sparse"},
      {"no positions", [](GlbParts& p) { p.json["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
       nullptr, "has no POSITION"},
      {"corners that make no whole triangle", [](GlbParts& p) { p.json["accessors"][2]["count"] = 2; }, nullptr,
       "not whole triangles"},
      {"material that is not there", [](GlbParts& p) { p.json["meshes"][0]["primitives"][0]["material"] = 3; }, nullptr,
       "names material 3"},
      {"mesh that is not there", [](GlbParts& p) { p.json["nodes"][0]["mesh"] = 5; }, nullptr, "names mesh 5"},
      {"node its own child", [](GlbParts& p) { p.json["nodes"][0]["children"] = {0}; }, nullptr, "in the tree twice"},
      {"scene naming a missing node",
       [](GlbParts& p) {
         // Node 0 is there and node 4 is not: one good name does not excuse the other.
         p.json["scenes"][0]["nodes"] = {0, 4};
       },
       nullptr, "names node 4"},
      {"rotation of three numbers",
       [](GlbParts& p) {
         p.json["nodes"][0]["rotation"] = {0, 0, 0};
       },
       nullptr, "rotation of 3 numbers, not 4"},
      {"rotation of length 0",
       [](GlbParts& p) {
         // It has the right number of values, but a quaternion of length 0 cannot be normalised
         // into a rotation.
         p.json["nodes"][0]["rotation"] = {0, 0, 0, 0};
       },
       nullptr, "rotation of length 0"},
      {"position past float",
       [](GlbParts& p) {
         // 1e300 is a valid double in the JSON and becomes infinite only as a float, so the check
         // has to look at the converted value.
         p.json["nodes"][0]["translation"] = {1e300, 0, 0};
       },
       nullptr, "not finite"},
      // A part flattened to nothing could never be hit: the figure would stand for ever.
      {"scale 0",
       [](GlbParts& p) {
         p.json["nodes"][0]["scale"] = {1, 0, 1};
       },
       nullptr, "has a scale of 0 (or nearly) in an axis"},
      {"matrix of scale 0",
       [](GlbParts& p) { p.json["nodes"][0]["matrix"] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }, nullptr,
       "has a scale of 0 (or nearly) in an axis"},
      {"a millionth",
       [](GlbParts& p) {
         // Not exactly zero, yet refused the same way: the check uses a small limit and not a
         // comparison with 0.
         p.json["nodes"][0]["scale"] = {1e-9, 1, 1};
       },
       nullptr, "scale of 0"},
      {"buffer in another file", [](GlbParts& p) { p.json["buffers"][0]["uri"] = "Tri.bin"; }, nullptr,
       "kept in another file ('Tri.bin')"},
      {"compressed meshes", [](GlbParts& p) { p.json["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }, nullptr,
       "needs the extension KHR_draco_mesh_compression"},
      // The library's own words for what it checks itself.
      {"accessor without a component type", [](GlbParts& p) { p.json["accessors"][1].erase("componentType"); }, nullptr,
       "componentType"},
      {"no version", [](GlbParts& p) { p.json.erase("asset"); }, nullptr, "asset"},
      {"buffer longer than the binary chunk", [](GlbParts& p) { p.json["buffers"][0]["byteLength"] = 96; }, nullptr,
       "byteLength"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlbParts p = OneTriangle();
    if (c.damageParts) c.damageParts(p);
    Bytes bytes = PackGlb(p);
    if (c.damageBytes) c.damageBytes(bytes);
    // A new string for each case, so a message left from the one before cannot satisfy the checks.
    std::string error;
    EXPECT_EQ(Platform::Glb::Read(bytes, error), nullptr);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Messages must stay on one line, including those that pass on the library's own words.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

}  // namespace
