/*
 * Keeps a surface's named colours and floats. The four built-in names map to plain fields, which
 * the header's getters read without a search, and other names go to a list per type. The setters
 * look for an existing entry before they append, so a name occurs at most once in each list.
 */
#include "platform/render/Material.h"

#include <cmath>

namespace Platform {
namespace {
// The result points into the vector's own storage, so use it before anything is appended to that
// list.
template <class T, class P>
T* FindProperty(std::vector<P>& list, std::string_view name) {
  for (auto& p : list)
    if (p.name == name) return &p.value;
  return nullptr;
}
template <class T, class P>
const T* FindProperty(const std::vector<P>& list, std::string_view name) {
  for (const auto& p : list)
    if (p.name == name) return &p.value;
  return nullptr;
}
}  // namespace

Material::Material(std::string name) : _name(std::move(name)) {}

void Material::SetColor(std::string_view name, const Color& c) {
  if (name == COLOR) {
    _color = c;
  } else if (name == OUTLINE_COLOR) {
    _outlineColor = c;
  } else if (Color* existing = FindProperty<Color>(_colors, name)) {
    *existing = c;
  } else {
    _colors.push_back({std::string(name), c});
  }
}

Color Material::GetColor(std::string_view name) const {
  if (name == COLOR) return _color;
  if (name == OUTLINE_COLOR) return _outlineColor;
  const Color* c = FindProperty<Color>(_colors, name);
  return c ? *c : Color(0.0f);
}

void Material::SetFloat(std::string_view name, float v) {
  // A NaN width would blow the outline hull up to nothing or everything; treat it as "none".
  if (!std::isfinite(v)) v = 0.0f;
  if (name == OUTLINE_WIDTH) {
    _outlineWidth = v;
  } else if (name == EMISSION) {
    _emission = v;
  } else if (float* existing = FindProperty<float>(_floats, name)) {
    *existing = v;
  } else {
    _floats.push_back({std::string(name), v});
  }
}

float Material::GetFloat(std::string_view name) const {
  if (name == OUTLINE_WIDTH) return _outlineWidth;
  if (name == EMISSION) return _emission;
  const float* f = FindProperty<float>(_floats, name);
  return f ? *f : 0.0f;
}

// The built-in names count from construction, other names once set, even to zero. Colours and
// floats are separate lists, so one name can hold a value in both.
bool Material::HasProperty(std::string_view name) const {
  return name == COLOR || name == OUTLINE_COLOR || name == OUTLINE_WIDTH || name == EMISSION ||
         FindProperty<Color>(_colors, name) || FindProperty<float>(_floats, name);
}

}  // namespace Platform
