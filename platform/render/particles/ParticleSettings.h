#pragma once
// Everything a particle system is authored with. Times are seconds of the system's own clock (scaled
// frame time times simulationSpeed), distances are in the system node's units, angles in degrees.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/particles/ColorGradient.h"
#include "platform/render/particles/FloatCurve.h"
#include "platform/render/particles/ParticleRandom.h"
#include "platform/render/particles/ParticleShape.h"

namespace Platform {

// A value picked uniformly from [min, max] for each new particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Sample(ParticleRandom& r) const { return min == max ? min : r.Range(min, max); }
};

// A colour picked between two for each new particle.
struct ColorRange {
  Color a{1.0f};
  Color b{1.0f};
  ColorRange() = default;
  ColorRange(const Color& c) : a(c), b(c) {}
  ColorRange(const Color& from, const Color& to) : a(from), b(to) {}
  Color Sample(ParticleRandom& r) const { return a == b ? a : a + (b - a) * r.Value(); }
};

struct ParticleBurst {
  float time = 0.0f;  // within one cycle of the duration
  int minCount = 0;
  int maxCount = 0;
};

enum class ParticleSimulationSpace : int32_t { Local = 0, World = 1 };
// What happens once a stopped system has no particles left. Pooled effects must keep None: the pool
// owns their nodes.
enum class ParticleStopAction : int32_t { None = 0, Disable = 1, Destroy = 2 };
// Stretched particles are drawn as streaks along their velocity (sparks); a trail draws a ribbon
// through the recent positions of the system's node instead of emitting particles (weapon trails).
enum class ParticleRenderMode : int32_t { Billboard = 0, Stretched = 1, Trail = 2 };
enum class ParticleBlend : int32_t { Alpha = 0, Additive = 1 };
// The sprites are drawn procedurally by the shader, so effects need no texture files.
enum class ParticleSprite : int32_t { Soft = 0, Disc = 1, Ring = 2, Star = 3, Square = 4 };

struct ParticleSettings {
  // Main.
  float duration = 5.0f;
  bool looping = true;
  float startDelay = 0.0f;
  bool playOnAwake = true;
  float simulationSpeed = 1.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 256;
  uint32_t randomSeed = 0;  // 0: the next seed of the process-wide sequence
  FloatRange startLifetime{5.0f};
  FloatRange startSpeed{5.0f};
  FloatRange startSize{1.0f};
  FloatRange startRotation{0.0f};    // degrees about the view axis
  FloatRange angularVelocity{0.0f};  // degrees per second
  ColorRange startColor;
  float gravityModifier = 0.0f;  // times 9.81 down, in world space
  float drag = 0.0f;             // fraction of the speed lost per second
  ParticleStopAction stopAction = ParticleStopAction::None;

  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  ParticleShape shape;

  // Over life (normalised age 0..1); for a trail, along its length from head to tail.
  ColorGradient colorOverLifetime;
  FloatCurve sizeOverLifetime;

  // Drawing.
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleSprite sprite = ParticleSprite::Soft;
  float lengthScale = 0.05f;        // stretched: extra streak length per unit of speed
  float minVertexDistance = 0.05f;  // trail: how far the node moves before the trail takes a point
  int sortingOrder = 0;             // alpha-blended systems: higher draws later (on top)
};

}  // namespace Platform
