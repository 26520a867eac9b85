#include "platform/render/particles/ParticleSettingsReader.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/particles/ParticleSettings.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {

constexpr int MAX_PARTICLES_LIMIT = 10000;
constexpr int MAX_BURSTS = 16;

template <class E, size_t N>
void ReadEnum(FieldReader& f, std::string_view key, E& out, const std::array<std::pair<const char*, E>, N>& names) {
  const nlohmann::json* j = f.ReadRaw(key);
  if (!j) return;
  if (j->is_string()) {
    const std::string s = j->get<std::string>();
    for (const auto& [name, value] : names)
      if (s == name) {
        out = value;
        return;
      }
  }
  std::string allowed;
  for (const auto& [name, value] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
  f.Error(key, fmt::format("expected one of {}", allowed));
}

bool ParseRange(const nlohmann::json& j, FloatRange& out) {
  if (j.is_number()) {
    out = FloatRange(j.get<float>());
    return true;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = FloatRange(j[0].get<float>(), j[1].get<float>());
    return out.min <= out.max;
  }
  return false;
}

void ReadRange(FieldReader& f, std::string_view key, FloatRange& out, float lowest) {
  const nlohmann::json* j = f.ReadRaw(key);
  if (!j) return;
  FloatRange r;
  if (!ParseRange(*j, r)) return f.Error(key, "expected a number or [min, max] with min <= max");
  if (r.min < lowest) return f.Error(key, fmt::format("must not go below {}", lowest));
  out = r;
}

bool ParseColor(const nlohmann::json& j, Color& out) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  Color c(0, 0, 0, 1);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    c[static_cast<int>(i)] = j[i].get<float>();
  }
  out = c;
  return true;
}

void ReadColorRange(FieldReader& f, std::string_view key, ColorRange& out) {
  const nlohmann::json* j = f.ReadRaw(key);
  if (!j) return;
  Color a, b;
  if (ParseColor(*j, a)) {
    out = ColorRange(a);
    return;
  }
  if (j->is_array() && j->size() == 2 && ParseColor((*j)[0], a) && ParseColor((*j)[1], b)) {
    out = ColorRange(a, b);
    return;
  }
  f.Error(key, "expected a colour [r, g, b(, a)] or two colours [[r, g, b(, a)], [r, g, b(, a)]]");
}

void ReadBursts(FieldReader& f, std::vector<ParticleBurst>& out) {
  const nlohmann::json* j = f.ReadRaw("bursts");
  if (!j) return;
  if (!j->is_array() || j->size() > MAX_BURSTS)
    return f.Error("bursts", fmt::format("expected a list of at most {} bursts", MAX_BURSTS));
  std::vector<ParticleBurst> bursts;
  for (size_t i = 0; i < j->size(); ++i) {
    const auto& b = (*j)[i];
    ParticleBurst burst;
    FloatRange count;
    if (!b.is_object() || !b.contains("count") || !ParseRange(b["count"], count) || count.min < 0)
      return f.Error("bursts", fmt::format("burst {} needs a \"count\": a number or [min, max] from 0", i));
    if (auto t = b.find("time"); t != b.end()) {
      if (!t->is_number() || t->get<float>() < 0.0f)
        return f.Error("bursts", fmt::format("burst {} has a \"time\" that is not a number from 0", i));
      burst.time = t->get<float>();
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (it.key() != "time" && it.key() != "count")
        return f.Error("bursts", fmt::format("burst {} has no key '{}'", i, it.key()));
    // More than a system can ever hold is content gone wrong; clamp before it becomes an int.
    burst.minCount = static_cast<int>(std::min(count.min, static_cast<float>(MAX_PARTICLES_LIMIT)));
    burst.maxCount = static_cast<int>(std::min(count.max, static_cast<float>(MAX_PARTICLES_LIMIT)));
    bursts.push_back(burst);
  }
  out = std::move(bursts);
}

void ReadShape(FieldReader& f, ParticleShape& out) {
  const nlohmann::json* j = f.ReadRaw("shape");
  if (!j) return;
  if (!j->is_object()) return f.Error("shape", "expected an object {\"type\": ..., \"radius\": ..., \"angle\": ...}");
  ParticleShape s = out;
  for (auto it = j->begin(); it != j->end(); ++it) {
    const std::string& k = it.key();
    const nlohmann::json& v = it.value();
    if (k == "type") {
      static constexpr std::array<std::pair<const char*, ParticleShape::Type>, 5> types{{
          {"Point", ParticleShape::Type::Point},
          {"Sphere", ParticleShape::Type::Sphere},
          {"Hemisphere", ParticleShape::Type::Hemisphere},
          {"Cone", ParticleShape::Type::Cone},
          {"Circle", ParticleShape::Type::Circle},
      }};
      bool found = false;
      for (const auto& [name, type] : types)
        if (v.is_string() && v.get<std::string>() == name) {
          s.type = type;
          found = true;
        }
      if (!found) return f.Error("shape", "type must be Point, Sphere, Hemisphere, Cone or Circle");
    } else if (k == "radius" || k == "angle" || k == "randomizeDirection") {
      if (!v.is_number() || v.get<float>() < 0.0f) return f.Error("shape", fmt::format("{} must be a number from 0", k));
      const float n = v.get<float>();
      if (k == "radius") s.radius = n;
      if (k == "angle") {
        if (n > 180.0f) return f.Error("shape", "angle must be at most 180");
        s.angle = n;
      }
      if (k == "randomizeDirection") s.randomizeDirection = n;
    } else if (k == "emitFromShell") {
      if (!v.is_boolean()) return f.Error("shape", "emitFromShell must be true or false");
      s.emitFromShell = v.get<bool>();
    } else {
      return f.Error("shape", fmt::format("a shape has no key '{}'", k));
    }
  }
  out = s;
}

template <class T>
void ReadKeys(FieldReader& f, std::string_view key, T& out) {
  const nlohmann::json* j = f.ReadRaw(key);
  if (!j) return;
  std::string error;
  if (!out.Parse(*j, error)) f.Error(key, error);
}

}  // namespace

void ReadParticleSettings(FieldReader& f, ParticleSettings& s) {
  f.Read("duration", s.duration);
  if (s.duration < 0.01f) f.Error("duration", "must be at least 0.01 s");
  f.Read("looping", s.looping);
  f.Read("startDelay", s.startDelay);
  if (s.startDelay < 0.0f) f.Error("startDelay", "must not be negative");
  f.Read("playOnAwake", s.playOnAwake);
  f.Read("simulationSpeed", s.simulationSpeed);
  if (s.simulationSpeed < 0.0f) f.Error("simulationSpeed", "must not be negative");
  ReadEnum(f, "simulationSpace", s.simulationSpace,
           std::array<std::pair<const char*, ParticleSimulationSpace>, 2>{
               {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}}});
  f.Read("maxParticles", s.maxParticles);
  if (s.maxParticles < 1 || s.maxParticles > MAX_PARTICLES_LIMIT)
    f.Error("maxParticles", fmt::format("must be from 1 to {}", MAX_PARTICLES_LIMIT));
  int seed = static_cast<int>(s.randomSeed);
  f.Read("randomSeed", seed);
  s.randomSeed = static_cast<uint32_t>(seed);

  ReadRange(f, "startLifetime", s.startLifetime, 0.0f);
  ReadRange(f, "startSpeed", s.startSpeed, -1e6f);
  ReadRange(f, "startSize", s.startSize, 0.0f);
  ReadRange(f, "startRotation", s.startRotation, -1e6f);
  ReadRange(f, "angularVelocity", s.angularVelocity, -1e6f);
  ReadColorRange(f, "startColor", s.startColor);
  f.Read("gravityModifier", s.gravityModifier);
  f.Read("drag", s.drag);
  if (s.drag < 0.0f) f.Error("drag", "must not be negative");
  ReadEnum(f, "stopAction", s.stopAction,
           std::array<std::pair<const char*, ParticleStopAction>, 3>{{{"None", ParticleStopAction::None},
                                                                      {"Disable", ParticleStopAction::Disable},
                                                                      {"Destroy", ParticleStopAction::Destroy}}});

  f.Read("rateOverTime", s.rateOverTime);
  if (s.rateOverTime < 0.0f) f.Error("rateOverTime", "must not be negative");
  ReadBursts(f, s.bursts);
  ReadShape(f, s.shape);
  ReadKeys(f, "colorOverLifetime", s.colorOverLifetime);
  ReadKeys(f, "sizeOverLifetime", s.sizeOverLifetime);

  ReadEnum(f, "renderMode", s.renderMode,
           std::array<std::pair<const char*, ParticleRenderMode>, 3>{{{"Billboard", ParticleRenderMode::Billboard},
                                                                      {"Stretched", ParticleRenderMode::Stretched},
                                                                      {"Trail", ParticleRenderMode::Trail}}});
  ReadEnum(f, "blend", s.blend,
           std::array<std::pair<const char*, ParticleBlend>, 2>{
               {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}}});
  ReadEnum(f, "sprite", s.sprite,
           std::array<std::pair<const char*, ParticleSprite>, 5>{{{"Soft", ParticleSprite::Soft},
                                                                  {"Disc", ParticleSprite::Disc},
                                                                  {"Ring", ParticleSprite::Ring},
                                                                  {"Star", ParticleSprite::Star},
                                                                  {"Square", ParticleSprite::Square}}});
  f.Read("lengthScale", s.lengthScale);
  f.Read("minVertexDistance", s.minVertexDistance);
  if (s.minVertexDistance < 0.0f) f.Error("minVertexDistance", "must not be negative");
  f.Read("sortingOrder", s.sortingOrder);
}

}  // namespace Platform
