#include "platform/render/MeshJson.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/Primitives.h"
#include "platform/resources/Resources.h"

namespace Platform::MeshJson {
namespace {

bool ReadNumber(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}

// [[x, y, z], ...] or [x, y, z, x, y, z, ...]; width 3, or 3 to 4 for colours (alpha defaults to 1).
template <class V>
bool ReadVectors(const nlohmann::json& j, std::string_view key, int minWidth, int maxWidth, std::vector<V>& out,
                 std::string& error) {
  out.clear();
  if (!j.is_array()) {
    error = fmt::format("'{}' must be a list", key);
    return false;
  }
  if (!j.empty() && j[0].is_number()) {
    if (j.size() % static_cast<size_t>(minWidth) != 0) {
      error = fmt::format("'{}' has {} numbers, not a whole number of {}-vectors", key, j.size(), minWidth);
      return false;
    }
    out.reserve(j.size() / static_cast<size_t>(minWidth));
    for (size_t i = 0; i < j.size(); i += static_cast<size_t>(minWidth)) {
      V v(1.0f);
      for (int c = 0; c < minWidth; ++c)
        if (!ReadNumber(j[i + static_cast<size_t>(c)], v[c])) {
          error = fmt::format("'{}' item {} is not a finite number", key, i + static_cast<size_t>(c));
          return false;
        }
      out.push_back(v);
    }
    return true;
  }
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& item = j[i];
    const bool sized = item.is_array() && static_cast<int>(item.size()) >= minWidth && static_cast<int>(item.size()) <= maxWidth;
    V v(1.0f);
    bool ok = sized;
    for (size_t c = 0; ok && c < item.size(); ++c) ok = ReadNumber(item[c], v[static_cast<int>(c)]);
    if (!ok) {
      error = minWidth == maxWidth ? fmt::format("'{}[{}]' must be {} finite numbers", key, i, minWidth)
                                   : fmt::format("'{}[{}]' must be {} to {} finite numbers", key, i, minWidth, maxWidth);
      return false;
    }
    out.push_back(v);
  }
  return true;
}

bool ReadIndices(const nlohmann::json& j, std::vector<uint32_t>& out, std::string& error) {
  if (!j.is_array()) {
    error = "'indices' must be a list";
    return false;
  }
  out.clear();
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number_integer() || j[i].get<int64_t>() < 0 || j[i].get<int64_t>() > 0xffffffffLL) {
      error = fmt::format("'indices[{}]' must be a whole number of 0 or more", i);
      return false;
    }
    out.push_back(static_cast<uint32_t>(j[i].get<int64_t>()));
  }
  return true;
}

MeshPtr ParseData(const nlohmann::json& j, std::string& error) {
  Mesh::Data d;
  const auto vertices = j.find("vertices");
  const auto indices = j.find("indices");
  if (vertices == j.end() || indices == j.end()) {
    error = "inline mesh data needs 'vertices' and 'indices'";
    return nullptr;
  }
  if (!ReadVectors<glm::vec3>(*vertices, "vertices", 3, 3, d.positions, error)) return nullptr;
  if (auto n = j.find("normals"); n != j.end() && !ReadVectors<glm::vec3>(*n, "normals", 3, 3, d.normals, error))
    return nullptr;
  if (auto c = j.find("colors"); c != j.end()) {
    // Flat colour lists are read as RGB triples; per-vertex alpha needs the nested form.
    if (!ReadVectors<glm::vec4>(*c, "colors", 3, 4, d.colors, error)) return nullptr;
  }
  if (!ReadIndices(*indices, d.indices, error)) return nullptr;
  for (const auto& [key, value] : j.items()) {
    (void)value;
    if (key != "vertices" && key != "indices" && key != "normals" && key != "colors" && key != "name") {
      error = fmt::format("unknown mesh key '{}'", key);
      return nullptr;
    }
  }
  std::string name = "inline";
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  return Mesh::Create(std::move(name), std::move(d), &error);
}

// Shared inline meshes, by their text. Weak, so a mesh goes when its last renderer does.
MeshPtr SharedInline(const nlohmann::json& j, std::string& error) {
  static std::map<std::string, std::weak_ptr<const Mesh>> cache;
  std::string text = j.dump();
  if (auto it = cache.find(text); it != cache.end())
    if (MeshPtr m = it->second.lock()) return m;
  MeshPtr m = ParseData(j, error);
  if (m) {
    // Forget dead entries now and then so a long run of one-off meshes cannot pile up.
    if (cache.size() > 256)
      for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    cache[std::move(text)] = m;
  }
  return m;
}

}  // namespace

MeshPtr Parse(const nlohmann::json& j, std::string& error) {
  if (j.is_string()) {
    const auto type = Primitives::FromName(j.get<std::string>());
    if (!type) {
      error = fmt::format("'{}' is not a primitive (box, sphere, capsule, cylinder, cone, plane, quad)", j.get<std::string>());
      return nullptr;
    }
    return Primitives::Get(*type);
  }
  if (!j.is_object()) {
    error = "a mesh is a primitive name or an object";
    return nullptr;
  }
  if (auto p = j.find("primitive"); p != j.end()) {
    if (j.size() != 1 || !p->is_string()) {
      error = "a primitive mesh is {\"primitive\": \"name\"} and nothing else";
      return nullptr;
    }
    return Parse(*p, error);
  }
  if (auto r = j.find("resource"); r != j.end()) {
    if (j.size() != 1 || !r->is_string()) {
      error = "a mesh resource is {\"resource\": \"Path\"} and nothing else";
      return nullptr;
    }
    return LoadResource(r->get<std::string>(), error);
  }
  return SharedInline(j, error);
}

MeshPtr LoadResource(std::string_view resourcePath, std::string& error) {
  static std::map<std::string, std::weak_ptr<const Mesh>, std::less<>> cache;
  if (auto it = cache.find(resourcePath); it != cache.end())
    if (MeshPtr m = it->second.lock()) return m;
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    error = loadError.empty() ? fmt::format("mesh resource '{}' not found", resourcePath) : loadError;
    return nullptr;
  }
  if (json->is_object() && json->contains("resource")) {
    error = fmt::format("mesh resource '{}' points at another resource; give the data itself", resourcePath);
    return nullptr;
  }
  MeshPtr m = Parse(*json, error);
  if (!m) {
    error = fmt::format("mesh resource '{}': {}", resourcePath, error);
    return nullptr;
  }
  cache[std::string(resourcePath)] = m;
  return m;
}

}  // namespace Platform::MeshJson
