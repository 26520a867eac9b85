/*
 * Fills a ParticleSettings from a template object, checking ranges and names on the way.
 * ReadParticleSettings goes through the fields one after another, and a bad field does not stop
 * those after it. Plain values go straight through the FieldReader, while ranges, colours, bursts,
 * the shape and key tracks have helpers here. The helpers for ranges, colours and bursts parse
 * into locals and assign once the value has passed, so a rejected one leaves the earlier setting
 * in place.
 */
#include "platform/render/particles/ParticleSettingsReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/render/particles/ParticleSettings.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {

// Bounds both maxParticles and the count of a single burst.
constexpr int MAX_PARTICLES_LIMIT = 10000;
constexpr size_t MAX_BURSTS = 16;

// A number, or [min, max] with min <= max; every number from lowest.
bool GetRange(const FieldValue& v, FloatRange& out, float lowest) {
  float a = 0.0f, b = 0.0f;
  if (v.IsNumber()) {
    if (!v.Get(a, AtLeast(lowest))) return false;
    // A single number sets both ends, so 3 reads the same as [3, 3].
    out = FloatRange(a);
    return true;
  }
  if (!v.IsArray() || v.Size() != 2) return v.Expected("a number or [min, max] with min <= max"), false;
  if (!v.Item(0).Named("min").Get(a, AtLeast(lowest)) || !v.Item(1).Named("max").Get(b, AtLeast(lowest))) return false;
  // Equal ends are fine; only a reversed pair such as [5, 2] is refused, after both numbers have
  // been read.
  if (a > b) return v.Expected("a number or [min, max] with min <= max"), false;
  out = FloatRange(a, b);
  return true;
}

void ReadRange(FieldReader& f, std::string_view key, FloatRange& out, float lowest) {
  // A missing key gives a false FieldValue and keeps the range the caller passed in. GetRange's
  // result can be dropped because out changes only on success.
  if (FieldValue v = f.Value(key)) GetRange(v, out, lowest);
}

void ReadColorRange(FieldReader& f, std::string_view key, ColorRange& out) {
  const FieldValue v = f.Value(key);
  if (!v) return;
  // The elements have to be inspected because both forms are arrays: [1, 0.5, 0] is one colour,
  // [[1, 0, 0], [1, 1, 0]] is two. A pair of plain numbers matches neither and is reported below.
  const bool two = v.IsArray() && v.Size() == 2 && v.Json()[0].is_array() && v.Json()[1].is_array();
  Color a(1.0f), b(1.0f);
  if (!two && v.IsArray() && v.Size() >= 3 && v.Size() <= 4) {
    if (v.Get(a)) out = ColorRange(a);
    return;
  }
  if (!two) return v.Expected("a colour [r, g, b(, a)] or two colours [[r, g, b(, a)], [r, g, b(, a)]]");
  // Both colours must parse before out is touched, so a bad second one cannot leave a half-changed
  // range.
  if (v.Item(0, "colour").Get(a) && v.Item(1, "colour").Get(b)) out = ColorRange(a, b);
}

void ReadBursts(FieldReader& f, std::vector<ParticleBurst>& out) {
  const FieldValue list = f.Value("bursts");
  if (!list) return;
  // Checked before any entry is read, so an overlong list yields one complaint and no bursts from
  // it are taken.
  if (list.IsArray() && list.Size() > MAX_BURSTS)
    return list.Complain(fmt::format("has {} bursts, more than the {} a system can hold", list.Size(), MAX_BURSTS));
  std::vector<ParticleBurst> bursts;
  // The callback returns nothing, so the log's error count is what tells whether any entry failed.
  const int errorsBefore = list.Log().ErrorCount();
  f.ReadObjects("bursts", "burst", [&](FieldReader& b, size_t) {
    ParticleBurst burst;
    FloatRange count;
    const FieldValue c = b.Value("count");
    if (!c) return b.Object().Complain("needs a \"count\": a number or [min, max] from 0");
    if (!GetRange(c, count, 0.0f)) return;
    b.Read("time", burst.time, AtLeast(0.0f));
    // More than a system can ever hold is content gone wrong; clamp before it becomes an int.
    burst.minCount = static_cast<int>(std::min(count.min, static_cast<float>(MAX_PARTICLES_LIMIT)));
    // The cast drops fractions: 2.7 becomes 2, and 25000 is first cut to 10000. Converting a float
    // too large for int would be undefined.
    burst.maxCount = static_cast<int>(std::min(count.max, static_cast<float>(MAX_PARTICLES_LIMIT)));
    bursts.push_back(burst);
  });
  // All or nothing: one new error discards the whole list, including the entries that parsed, and
  // the old bursts stay.
  if (list.Log().ErrorCount() == errorsBefore) out = std::move(bursts);
}

void ReadShape(FieldReader& f, ParticleShape& out) {
  // Starts from the current shape, so the copy back at the end of the callback carries over the
  // fields the template does not mention.
  ParticleShape s = out;
  f.ReadObject(
      "shape",
      [&](FieldReader& shape) {
        shape.ReadEnum("type", s.type,
                       {{"Point", ParticleShape::Type::Point},
                        {"Sphere", ParticleShape::Type::Sphere},
                        {"Hemisphere", ParticleShape::Type::Hemisphere},
                        {"Cone", ParticleShape::Type::Cone},
                        {"Circle", ParticleShape::Type::Circle}});
        shape.Read("radius", s.radius, AtLeast(0.0f));
        shape.Read("angle", s.angle, Between(0.0f, 180.0f));
        shape.Read("randomizeDirection", s.randomizeDirection, AtLeast(0.0f));
        shape.Read("emitFromShell", s.emitFromShell);
        out = s;
      },
      "the shape");
}

template <class T>
void ReadKeys(FieldReader& f, std::string_view key, T& out) {
  // Works for gradients and curves alike: their Read reports problems itself and leaves out
  // unchanged on failure, so the result is not needed.
  if (FieldValue v = f.Value(key)) out.Read(v);
}

}  // namespace

// The reads do not depend on one another, so their order matters only for the order in which
// problems are reported.
void ReadParticleSettings(FieldReader& f, ParticleSettings& s) {
  f.Read("duration", s.duration, AtLeast(0.01f));
  f.Read("looping", s.looping);
  f.Read("startDelay", s.startDelay, AtLeast(0.0f));
  f.Read("playOnAwake", s.playOnAwake);
  f.Read("simulationSpeed", s.simulationSpeed, AtLeast(0.0f));
  f.ReadEnum("simulationSpace", s.simulationSpace,
             {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
  f.Read("maxParticles", s.maxParticles, Between(1, MAX_PARTICLES_LIMIT));
  f.Read("randomSeed", s.randomSeed);

  ReadRange(f, "startLifetime", s.startLifetime, 0.0f);
  // The very low bound in effect permits negatives, so speeds and rotations may run backwards,
  // unlike lifetimes and sizes, which start at 0.
  ReadRange(f, "startSpeed", s.startSpeed, -1e6f);
  ReadRange(f, "startSize", s.startSize, 0.0f);
  ReadRange(f, "startRotation", s.startRotation, -1e6f);
  ReadRange(f, "angularVelocity", s.angularVelocity, -1e6f);
  ReadColorRange(f, "startColor", s.startColor);
  f.Read("gravityModifier", s.gravityModifier);
  f.Read("drag", s.drag, AtLeast(0.0f));
  f.ReadEnum("stopAction", s.stopAction,
             {{"None", ParticleStopAction::None},
              {"Disable", ParticleStopAction::Disable},
              {"Destroy", ParticleStopAction::Destroy}});

  f.Read("rateOverTime", s.rateOverTime, AtLeast(0.0f));
  ReadBursts(f, s.bursts);
  ReadShape(f, s.shape);
  ReadKeys(f, "colorOverLifetime", s.colorOverLifetime);
  ReadKeys(f, "sizeOverLifetime", s.sizeOverLifetime);

  f.ReadEnum("renderMode", s.renderMode,
             {{"Billboard", ParticleRenderMode::Billboard},
              {"Stretched", ParticleRenderMode::Stretched},
              {"Trail", ParticleRenderMode::Trail}});
  f.ReadEnum("blend", s.blend, {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}});
  f.ReadEnum("sprite", s.sprite,
             {{"Soft", ParticleSprite::Soft},
              {"Disc", ParticleSprite::Disc},
              {"Ring", ParticleSprite::Ring},
              {"Star", ParticleSprite::Star},
              {"Square", ParticleSprite::Square}});
  f.Read("lengthScale", s.lengthScale);
  f.Read("minVertexDistance", s.minVertexDistance, AtLeast(0.0f));
  f.Read("sortingOrder", s.sortingOrder);
}

}  // namespace Platform
