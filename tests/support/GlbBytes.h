#pragma once
// .glb files made by hand for the loader's tests and the fuzzer: a small valid file to damage one
// field at a time, and the container packing the format asks for.
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/GlbFile.h"
#include "platform/render/Primitives.h"

namespace TestSupport {

// NOLINTNEXTLINE(bugprone-exception-escape): the JSON library may allocate while it frees a value
struct GlbParts {
  nlohmann::json json;
  std::vector<unsigned char> bin;
};

inline void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Header, JSON chunk (padded with spaces) and binary chunk (padded with zeros, left out when empty).
inline std::vector<unsigned char> PackGlb(const std::string& json, const std::vector<unsigned char>& bin) {
  const size_t jsonPadded = (json.size() + 3) / 4 * 4, binPadded = (bin.size() + 3) / 4 * 4;
  std::vector<unsigned char> out;
  PutU32(out, 0x46546C67);
  PutU32(out, 2);
  PutU32(out, static_cast<uint32_t>(12 + 8 + jsonPadded + (bin.empty() ? 0 : 8 + binPadded)));
  PutU32(out, static_cast<uint32_t>(jsonPadded));
  PutU32(out, 0x4E4F534A);
  out.insert(out.end(), json.begin(), json.end());
  out.resize(out.size() + jsonPadded - json.size(), ' ');
  if (!bin.empty()) {
    PutU32(out, static_cast<uint32_t>(binPadded));
    PutU32(out, 0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    out.resize(out.size() + binPadded - bin.size(), 0);
  }
  return out;
}
inline std::vector<unsigned char> PackGlb(const GlbParts& parts) { return PackGlb(parts.json.dump(), parts.bin); }

// One node "RightHand" on the right of a figure that faces +z (glTF's -x) holding a triangle in the
// x-y plane whose front faces +z (counter-clockwise seen from there, as glTF winds), grey.
// Binary chunk: positions at 0, normals at 36, three 16-bit indices at 72.
inline GlbParts OneTriangle() {
  GlbParts p;
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float normals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const uint16_t indices[3] = {0, 1, 2};
  p.bin.resize(80, 0);
  std::memcpy(p.bin.data(), positions, sizeof positions);
  std::memcpy(p.bin.data() + 36, normals, sizeof normals);
  std::memcpy(p.bin.data() + 72, indices, sizeof indices);
  p.json = nlohmann::json::parse(R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "RightHand", "mesh": 0, "translation": [-0.5, 1, 0]}],
    "meshes": [{"name": "Palm", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2,
                                               "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.2140411, 0.2140411, 0.2140411, 1]}}],
    "buffers": [{"byteLength": 80}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 72, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}]})");
  return p;
}

// A small figure as the model builder writes one: Body (a box) holding Head (a sphere) and
// RightArm/RightHand (boxes, one mesh shared), the hand holding the empty mount weapon_001. Only
// the head, which holds nothing, is scaled.
inline std::vector<unsigned char> SmallFigureGlb() {
  using Platform::PrimitiveType;
  Platform::Model m;
  m.meshes = {{Platform::Primitives::Get(PrimitiveType::Box), true},
              {Platform::Primitives::Get(PrimitiveType::Sphere), true}};
  const glm::quat none(1, 0, 0, 0);
  m.nodes = {{"Body", {0, 0.95f, 0}, none, {1, 1, 1}, 0, {1, 2}},
             {"Head", {0, 0.55f, 0}, none, {0.25f, 0.25f, 0.25f}, 1, {}},
             {"RightArm", {0.25f, 0.5f, 0}, none, {1, 1, 1}, 0, {3}},
             {"RightHand", {0, -0.3f, 0}, none, {1, 1, 1}, 0, {4}},
             {"weapon_001", {0, -0.07f, 0}, none, {1, 1, 1}, -1, {}}};
  m.roots = {0};
  std::string error;
  return Platform::Glb::Write(m, error).value_or(std::vector<unsigned char>{});
}

}  // namespace TestSupport
