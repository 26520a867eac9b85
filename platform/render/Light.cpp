/*
 * Keeps the enabled lights in one list shared by the whole program; enabling adds a light,
 * disabling or destroying removes it, and Sun returns the front entry.
 */
#include "platform/render/Light.h"

#include "platform/render/LiveList.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {
LiveList<Light>& LiveLights() {
  static LiveList<Light> list;
  return list;
}
}  // namespace

// Keeps Sun from returning a light that is gone.
Light::~Light() { LiveLights().Remove(this); }
void Light::OnEnable() { LiveLights().Add(this); }
void Light::OnDisable() { LiveLights().Remove(this); }

void Light::ReadFields(FieldReader& f) {
  f.Read("color", _color);
  f.Read("intensity", _intensity);
}

Light* Light::Sun() {
  const auto& all = LiveLights().Items();
  return all.empty() ? nullptr : all.front();
}

}  // namespace Platform
