/*
 * Chooses the light settings in force: those of the last Environment in the live list, or one
 * shared set of defaults when the list is empty. Components join the list when enabled and leave
 * it when disabled or destroyed, so control falls back to the one enabled before.
 */
#include "platform/render/Environment.h"

#include "platform/core/MathUtil.h"
#include "platform/render/LiveList.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {
LiveList<Environment>& LiveEnvironments() {
  static LiveList<Environment> list;
  return list;
}
EnvironmentSettings& DefaultSettings() {
  static EnvironmentSettings s;
  return s;
}
}  // namespace

glm::vec3 EnvironmentSettings::SunDirection() const { return Math::Euler(sunEuler) * glm::vec3(0.0f, 0.0f, 1.0f); }

Environment::~Environment() { LiveEnvironments().Remove(this); }
void Environment::OnEnable() { LiveEnvironments().Add(this); }
void Environment::OnDisable() { LiveEnvironments().Remove(this); }

void Environment::ReadFields(FieldReader& f) {
  EnvironmentSettings& s = _settings;
  f.Read("skyAmbient", s.skyAmbient);
  f.Read("groundAmbient", s.groundAmbient);
  f.Read("rimColor", s.rimColor);
  f.Read("rimStrength", s.rimStrength);
  f.Read("rimPower", s.rimPower);
  // Stored as angles; SunDirection turns them into a vector on each call.
  f.Read("sunDirection", s.sunEuler);
  f.Read("sunColor", s.sunColor);
  f.Read("sunIntensity", s.sunIntensity);
  f.Read("fog", s.fog);
  f.Read("fogColor", s.fogColor);
  f.Read("fogStart", s.fogStart);
  f.Read("fogEnd", s.fogEnd);
}

const EnvironmentSettings& Environment::Current() {
  const auto& all = LiveEnvironments().Items();
  // A reference to live settings, so later edits show through it; ask again after environments are
  // switched on or off.
  return all.empty() ? DefaultSettings() : all.back()->_settings;
}

EnvironmentSettings& Environment::Defaults() { return DefaultSettings(); }
// Assigned in place, so references from Defaults stay valid.
void Environment::ResetDefaults() { DefaultSettings() = EnvironmentSettings{}; }

}  // namespace Platform
