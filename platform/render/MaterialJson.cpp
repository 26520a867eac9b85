/*
 * Builds materials from JSON. Read sends a string to LoadResource, which shares one material per
 * path, and an object to ReadObject, which makes a new material each time. Parse runs Read with a
 * log of its own and hands back the first problem as text. LoadResource takes only an object at
 * the root, so a material file cannot name another one.
 */
#include "platform/render/MaterialJson.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"

namespace Platform::MaterialJson {
namespace {

// Named colours or floats of a shader: {"_Tint": [r, g, b], ...}.
template <class T, class Set>
void ReadNamed(FieldReader& f, std::string_view key, Set&& set) {
  FieldValue table = f.Value(key);
  if (!table) return;
  if (!table.IsObject()) return table.Expected("an object of shader properties by name");
  for (auto it = table.Json().begin(); it != table.Json().end(); ++it) {
    T value{};
    // Only a value that converted reaches the setter, so a bad entry never stores the default T.
    if (table.Key(it.key()).Get(value)) set(it.key(), value);
  }
}

MaterialPtr ReadObject(const FieldValue& v) {
  auto m = std::make_shared<Material>();
  const bool ok = v.ReadObject(
      [&](FieldReader& f) {
        std::string name;
        if (f.Read("name", name)) m->SetName(name);
        Color c;
        // c and x are reused between fields, so each setter must stay behind its own Read;
        // otherwise the main colour could end up as the outline's.
        if (f.Read("color", c)) m->SetColor(Material::COLOR, c);
        if (f.Read("outlineColor", c)) m->SetColor(Material::OUTLINE_COLOR, c);
        float x = 0.0f;
        if (f.Read("outlineWidth", x)) m->SetFloat(Material::OUTLINE_WIDTH, x);
        if (f.Read("emission", x)) m->SetFloat(Material::EMISSION, x);
        // The tables come after the short keys and win over them: "color": [1, 0, 0] together with
        // "colors": {"_Color": [0, 1, 0]} ends up green.
        ReadNamed<Color>(f, "colors", [&](const std::string& n, const Color& col) { m->SetColor(n, col); });
        ReadNamed<float>(f, "floats", [&](const std::string& n, float fl) { m->SetFloat(n, fl); });
      },
      "a material");
  return ok ? m : nullptr;
}

}  // namespace

MaterialPtr Read(const FieldValue& v) {
  if (v.IsString()) {
    std::string error;
    MaterialPtr m = LoadResource(v.Json().get<std::string>(), error);
    if (!m) v.Complain(error);
    return m;
  }
  if (!v.IsObject()) return v.Expected("a material resource path or a material object"), nullptr;
  return ReadObject(v);
}

MaterialPtr Parse(const nlohmann::json& j, std::string& error) {
  ContentLog log("");
  MaterialPtr m = Read(FieldValue(j, log.Top()));
  if (!m) error = log.FirstError();
  return m;
}

MaterialPtr LoadResource(std::string_view resourcePath, std::string& error) {
  // Weak entries let a material die with its last holder; the next request then reads the file
  // again and replaces the entry.
  static std::map<std::string, std::weak_ptr<Material>, std::less<>> cache;
  if (auto it = cache.find(resourcePath); it != cache.end())
    if (MaterialPtr m = it->second.lock()) return m;
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    error = loadError.empty() ? fmt::format("material resource '{}' not found", resourcePath) : loadError;
    return nullptr;
  }
  ContentLog log(ContentLog::ResourceFile(resourcePath));
  const FieldValue root(*json, log.Top());
  MaterialPtr m;
  log.Guard([&] { m = root.IsObject() ? ReadObject(root) : (root.Expected("a material object"), nullptr); });
  if (!m) {
    error = log.FirstError();
    return nullptr;
  }
  // An unnamed material takes the last part of its path: "Common/Materials/Enemy" becomes "Enemy".
  if (!json->contains("name")) {
    const auto slash = resourcePath.find_last_of('/');
    m->SetName(std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1)));
  }
  cache[std::string(resourcePath)] = m;
  return m;
}

}  // namespace Platform::MaterialJson
