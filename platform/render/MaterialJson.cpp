#include "platform/render/MaterialJson.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"

namespace Platform::MaterialJson {
namespace {

bool ReadColor(const nlohmann::json& j, Color& out) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  Color c(1.0f);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    c[static_cast<int>(i)] = j[i].get<float>();
    if (!std::isfinite(c[static_cast<int>(i)])) return false;
  }
  out = c;
  return true;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}

}  // namespace

MaterialPtr Parse(const nlohmann::json& j, std::string& error) {
  if (j.is_string()) return LoadResource(j.get<std::string>(), error);
  if (!j.is_object()) {
    error = "a material is a resource path or an object";
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  for (const auto& [key, value] : j.items()) {
    Color c;
    float f = 0.0f;
    if (key == "name" && value.is_string()) {
      m->SetName(value.get<std::string>());
    } else if (key == "color" || key == "outlineColor") {
      if (!ReadColor(value, c)) {
        error = fmt::format("material '{}' must be [r, g, b] or [r, g, b, a]", key);
        return nullptr;
      }
      m->SetColor(key == "color" ? Material::COLOR : Material::OUTLINE_COLOR, c);
    } else if (key == "outlineWidth" || key == "emission") {
      if (!ReadFloat(value, f)) {
        error = fmt::format("material '{}' must be a finite number", key);
        return nullptr;
      }
      m->SetFloat(key == "outlineWidth" ? Material::OUTLINE_WIDTH : Material::EMISSION, f);
    } else if ((key == "colors" || key == "floats") && value.is_object()) {
      for (const auto& [name, v] : value.items()) {
        const bool ok = key == "colors" ? ReadColor(v, c) : ReadFloat(v, f);
        if (!ok) {
          error = fmt::format("material {} '{}' has the wrong kind of value", key, name);
          return nullptr;
        }
        if (key == "colors")
          m->SetColor(name, c);
        else
          m->SetFloat(name, f);
      }
    } else {
      error = fmt::format("unknown or malformed material key '{}'", key);
      return nullptr;
    }
  }
  return m;
}

MaterialPtr LoadResource(std::string_view resourcePath, std::string& error) {
  static std::map<std::string, std::weak_ptr<Material>, std::less<>> cache;
  if (auto it = cache.find(resourcePath); it != cache.end())
    if (MaterialPtr m = it->second.lock()) return m;
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    error = loadError.empty() ? fmt::format("material resource '{}' not found", resourcePath) : loadError;
    return nullptr;
  }
  if (!json->is_object()) {
    error = fmt::format("material resource '{}' must hold an object", resourcePath);
    return nullptr;
  }
  MaterialPtr m = Parse(*json, error);
  if (!m) {
    error = fmt::format("material resource '{}': {}", resourcePath, error);
    return nullptr;
  }
  if (!json->contains("name")) {
    const auto slash = resourcePath.find_last_of('/');
    m->SetName(std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1)));
  }
  cache[std::string(resourcePath)] = m;
  return m;
}

}  // namespace Platform::MaterialJson
