/*
 * Turns JSON into shared meshes. Read picks the route: a string is a primitive, an object with
 * "primitive" or "resource" is a reference, and any other object is inline data. Two caches of
 * weak pointers, one keyed by the inline text and one by the file path, return the same mesh while
 * somebody holds it. Inline data ends in ReadData, which checks the JSON's form and leaves the
 * geometry to Mesh::Create. Failures are not cached, so a later request tries again.
 */
#include "platform/render/MeshJson.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/Primitives.h"
#include "platform/resources/JsonDepth.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"

namespace Platform::MeshJson {
namespace {

constexpr const char* PRIMITIVE_NAMES = "a primitive (box, sphere, capsule, cylinder, cone, plane, quad)";

// [[x, y, z], ...] or [x, y, z, x, y, z, ...]; width 3, or 3 to 4 for colours (alpha defaults to 1).
template <class V>
bool ReadVectors(const FieldValue& list, int width, std::vector<V>& out) {
  out.clear();
  if (!list.IsArray()) return list.Expected("a list"), false;
  const size_t w = static_cast<size_t>(width);
  // The first element decides the form for the whole list: a number means flat, anything else
  // means one vector per element. An empty list passes with no vectors.
  if (list.Size() > 0 && list.Json()[0].is_number()) {
    // With width 3, nine numbers make three vectors and ten are refused. The loop below relies on
    // this, as it reads w items from every start without checking the end.
    if (list.Size() % w != 0)
      return list.Complain(fmt::format("has {} numbers, not a whole number of {}-vectors", list.Size(), width)), false;
    out.reserve(list.Size() / w);
    for (size_t i = 0; i < list.Size(); i += w) {
      // Components that are not read stay 1, which is how a flat RGB colour becomes opaque.
      V v(1.0f);
      for (size_t c = 0; c < w; ++c)
        if (!list.Item(i + c).Get(v[static_cast<int>(c)])) return false;
      out.push_back(v);
    }
    return true;
  }
  out.reserve(list.Size());
  for (size_t i = 0; i < list.Size(); ++i) {
    V v(1.0f);
    if (!list.Item(i).Get(v)) return false;
    out.push_back(v);
  }
  return true;
}

MeshPtr ReadData(const FieldValue& v) {
  Mesh::Data d;
  std::string name = "inline";
  bool ok = v.ReadObject(
      [&](FieldReader& f) {
        const FieldValue vertices = f.Value("vertices");
        const FieldValue indices = f.Value("indices");
        if (!vertices || !indices) return v.Complain("needs \"vertices\" and \"indices\" (inline mesh data)");
        if (!ReadVectors(vertices, 3, d.positions)) return;
        if (FieldValue n = f.Value("normals"); n && !ReadVectors(n, 3, d.normals)) return;
        // Flat colour lists are read as RGB triples; per-vertex alpha needs the nested form.
        if (FieldValue c = f.Value("colors"); c && !ReadVectors(c, 3, d.colors)) return;
        f.Read("indices", d.indices);
        f.Read("name", name);
      },
      "mesh data");
  if (!ok) return nullptr;
  std::string error;
  // Create takes over the lists, so d is spent after this call whether or not it succeeds.
  MeshPtr m = Mesh::Create(std::move(name), std::move(d), &error);
  if (!m) v.Complain(error);
  return m;
}

// Shared inline meshes, by their text. Weak, so a mesh goes when its last renderer does.
MeshPtr SharedInline(const FieldValue& v) {
  // Printing the key recurses; mesh data is three levels deep, so anything deeper is wrong anyway.
  if (JsonDepth::NestsDeeperThan(v.Json(), 4)) return ReadData(v);
  static std::map<std::string, std::weak_ptr<const Mesh>> cache;
  // The JSON library keeps object keys sorted, so two objects that differ only in key order print
  // the same text. "name" is part of that text, so equal geometry under two names gives two
  // meshes. The replace handler keeps invalid UTF-8 from throwing here.
  std::string text = v.Json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (auto it = cache.find(text); it != cache.end())
    if (MeshPtr m = it->second.lock()) return m;
  MeshPtr m = ReadData(v);
  if (m) {
    // Forget dead entries now and then so a long run of one-off meshes cannot pile up.
    if (cache.size() > 256)
      for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    cache[std::move(text)] = m;
  }
  return m;
}

// v must hold a string, since get would throw on another type; both callers test that first.
MeshPtr ReadPrimitive(const FieldValue& v) {
  const auto type = Primitives::FromName(v.Json().get<std::string>());
  if (!type) return v.Expected(PRIMITIVE_NAMES), nullptr;
  return Primitives::Get(*type);
}

// {"primitive": name} or {"resource": path}, and nothing else beside it.
MeshPtr ReadReference(const FieldValue& v, std::string_view key) {
  MeshPtr mesh;
  const bool ok = v.ReadObject(
      [&](FieldReader& f) {
        FieldValue target = f.Value(key);
        if (!target.IsString()) return target.Expected(key == "primitive" ? PRIMITIVE_NAMES : "a resource path");
        // The name was checked to be a string above, which ReadPrimitive and the get below both
        // need.
        if (key == "primitive") {
          mesh = ReadPrimitive(target);
          return;
        }
        std::string error;
        mesh = LoadResource(target.Json().get<std::string>(), error);
        if (!mesh) target.Complain(error);
      },
      key == "primitive" ? "a primitive mesh" : "a mesh resource");
  return ok ? mesh : nullptr;
}

}  // namespace

MeshPtr Read(const FieldValue& v) {
  if (v.IsString()) return ReadPrimitive(v);
  if (!v.IsObject()) return v.Expected("a primitive name or a mesh object"), nullptr;
  // "primitive" is looked for first, so an object with both keys is read as a primitive.
  if (v.Json().contains("primitive")) return ReadReference(v, "primitive");
  if (v.Json().contains("resource")) return ReadReference(v, "resource");
  return SharedInline(v);
}

// The log lives only for this call, so the message has to be copied out before returning.
MeshPtr Parse(const nlohmann::json& j, std::string& error) {
  ContentLog log("");
  MeshPtr m = Read(FieldValue(j, log.Top()));
  if (!m) error = log.FirstError();
  return m;
}

MeshPtr LoadResource(std::string_view resourcePath, std::string& error) {
  // Transparent comparison lets the lookup use the string_view directly; a string is built only
  // when an entry is stored.
  static std::map<std::string, std::weak_ptr<const Mesh>, std::less<>> cache;
  if (auto it = cache.find(resourcePath); it != cache.end())
    if (MeshPtr m = it->second.lock()) return m;
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    error = loadError.empty() ? fmt::format("mesh resource '{}' not found", resourcePath) : loadError;
    return nullptr;
  }
  ContentLog log(ContentLog::ResourceFile(resourcePath));
  const FieldValue root(*json, log.Top());
  MeshPtr m;
  // A mesh file may hold a primitive or inline data but not another resource. Without this check,
  // two files naming each other would send Read and LoadResource round in circles, because a mesh
  // enters the cache only after it has loaded.
  log.Guard([&] {
    if (root.IsObject() && json->contains("resource"))
      root.Complain("points at another mesh resource; give the data itself");
    else
      m = Read(root);
  });
  if (!m) {
    error = log.FirstError();
    return nullptr;
  }
  // Assigning through the key also replaces an expired entry left by an earlier load of the same
  // path.
  cache[std::string(resourcePath)] = m;
  return m;
}

}  // namespace Platform::MeshJson
