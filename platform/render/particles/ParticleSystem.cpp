/*
 * Runs a particle system from being switched on to its stop action. Enabling adds it to a
 * process-wide list and may start playback; each LateUpdate then steps it through Simulate, which
 * either ages and extends a trail or moves particles and emits new ones. Live particles fill the
 * first _count slots of a buffer sized by Allocate, and the slots beyond hold stale data. Two
 * flags carry the state: _emitting says new particles are wanted, while _playing stays set until
 * the last particle has gone and Finish has run.
 */
#include "platform/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/particles/ParticleSettingsReader.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {

std::vector<ParticleSystem*>& Active() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

// Walks depth first below node, leaving out node itself. An inactive child is skipped with its
// whole subtree. fn is passed by reference so that what it gathers survives the recursion.
template <class Fn>
void VisitDescendantSystems(const Node* node, Fn& fn) {
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    const Node* child = node->GetChild(i);
    if (!child->ActiveInHierarchy()) continue;
    for (size_t c = 0; c < child->ComponentCount(); ++c)
      if (auto* ps = dynamic_cast<ParticleSystem*>(child->GetComponentAt(c))) fn(*ps);
    VisitDescendantSystems(child, fn);
  }
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() { return Active(); }

ParticleSystem::~ParticleSystem() {
  // Normally OnDisable already left the list; a system torn down with its world may not have.
  if (_activeIndex >= 0) {
    auto& list = Active();
    // Fills the hole with the last entry and corrects that entry's index, so leaving the list
    // needs no search. When this system is itself the last entry, both lines write to itself,
    // which is why _activeIndex becomes -1 only afterwards.
    list[static_cast<size_t>(_activeIndex)] = list.back();
    list[static_cast<size_t>(_activeIndex)]->_activeIndex = _activeIndex;
    list.pop_back();
    _activeIndex = -1;
  }
}

void ParticleSystem::ReadFields(FieldReader& fields) { ReadParticleSettings(fields, _settings); }

void ParticleSystem::Awake() {
  _random.Seed(_settings.randomSeed != 0 ? _settings.randomSeed : ParticleRandom::NextAutoSeed());
  Allocate();
}

void ParticleSystem::Allocate() {
  const size_t n = static_cast<size_t>(std::max(1, _settings.maxParticles));
  if (_particles.size() != n) _particles.resize(n);
  // Shrinking keeps the particles at the front: with 180 alive and a new size of 100, the last 80
  // are dropped.
  _count = std::min(_count, static_cast<int>(n));
}

void ParticleSystem::SetMaxParticles(int count) {
  _settings.maxParticles = std::clamp(count, 1, 10000);
  Allocate();
}

void ParticleSystem::OnEnable() {
  auto& list = Active();
  _activeIndex = static_cast<int>(list.size());
  list.push_back(this);
  // A pooled effect switched on again starts over, like a freshly made one.
  if (_settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  if (_activeIndex >= 0) {
    auto& list = Active();
    list[static_cast<size_t>(_activeIndex)] = list.back();
    list[static_cast<size_t>(_activeIndex)]->_activeIndex = _activeIndex;
    list.pop_back();
    _activeIndex = -1;
  }
  // Clearing the flags here bypasses Finish, so being disabled halfway does not trigger the stop
  // action.
  _playing = _emitting = false;
  _count = 0;
  _hasLastEmitterPosition = false;
}

template <class Fn>
void ParticleSystem::ForEachInTree(bool withChildren, Fn&& fn) {
  fn(*this);
  if (withChildren && GetNode()) VisitDescendantSystems(GetNode(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& ps) {
    // Both flags must be set to count as already playing. A system that was stopped but still has
    // particles in flight restarts, and those particles stay.
    if (ps._playing && ps._emitting) return;
    if (ps._particles.empty()) ps.Allocate();
    ps._playing = ps._emitting = true;
    ps._delayLeft = ps._settings.startDelay;
    ps._cycleTime = 0.0f;
    ps._rateAccumulator = 0.0f;
    ps._hasLastEmitterPosition = false;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEachInTree(withChildren, [clear](ParticleSystem& ps) {
    // _playing is left set on purpose: Simulate needs it to notice the last particle dying and
    // call Finish.
    ps._emitting = false;
    if (clear) ps._count = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& ps) { ps._count = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  auto check = [&alive](const ParticleSystem& ps) { alive = alive || ps._playing || ps._count > 0; };
  check(*this);
  if (withChildren && !alive && GetNode()) VisitDescendantSystems(GetNode(), check);
  return alive;
}

float ParticleSystem::WorldScale() const {
  if (!GetNode()) return 1.0f;
  const glm::vec3 s = GetNode()->LossyScale();
  // Absolute values keep a mirrored axis from cancelling the others: a scale of (-1, 1, 1) gives
  // 1, not 1/3.
  return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime() * _settings.simulationSpeed); }

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0.0f) || !GetNode()) return;  // also refuses NaN
  if (_particles.empty()) Allocate();
  _emitterPosition = GetNode()->Position();
  // On the first step after a start there is no earlier position, so the current one stands in;
  // otherwise new particles would be strewn along a line from a stale place.
  if (!_hasLastEmitterPosition) _lastEmitterPosition = _emitterPosition;
  if (_settings.renderMode == ParticleRenderMode::Trail) {
    UpdateTrail(dt);
  } else {
    // Moving comes before emitting, so particles born in this step are first shown at their spawn
    // point with age 0.
    UpdateParticles(dt);
    if (_playing && _emitting) AdvanceEmission(dt);
  }
  _lastEmitterPosition = _emitterPosition;
  _hasLastEmitterPosition = true;
  // Comes last because the stop action may disable or destroy the node. Particles sent out by Emit
  // on a system that is not playing still age, but never lead here.
  if (_playing && !_emitting && _count == 0) Finish();
}

void ParticleSystem::Finish() {
  _playing = false;
  switch (_settings.stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: GetNode()->SetActive(false); break;
    case ParticleStopAction::Destroy: World::Instance().Destroy(GetNode()); break;
  }
}

// Uses up the start delay first, then splits the rest at cycle ends. With a duration of 1, a cycle
// time of 0.9 and a step of 0.3, a looping system emits for 0.9 to 1.0 and then for 0 to 0.2.
void ParticleSystem::AdvanceEmission(float dt) {
  float left = dt;
  if (_delayLeft > 0.0f) {
    const float used = std::min(left, _delayLeft);
    _delayLeft -= used;
    left -= used;
    if (_delayLeft > 0.0f) return;
  }
  const float duration = std::max(0.01f, _settings.duration);
  int cycles = 0;
  while (left > 0.0f) {
    const float room = duration - _cycleTime;
    const float step = std::min(left, room);
    const bool reachesEnd = step >= room;
    EmitInterval(_cycleTime, _cycleTime + step, reachesEnd && !_settings.looping);
    _cycleTime += step;
    left -= step;
    if (!reachesEnd) break;
    if (!_settings.looping) {
      _cycleTime = duration;
      _emitting = false;
      return;
    }
    _cycleTime = 0.0f;
    // Time left over after the last permitted cycle is dropped, not carried into the next step.
    if (++cycles >= MAX_CYCLES_PER_STEP) break;
  }
}

void ParticleSystem::EmitInterval(float from, float to, bool inclusiveEnd) {
  for (const ParticleBurst& b : _settings.bursts) {
    // The interval is half open, so a burst on the border between two steps fires once. Only the
    // final step of a one-shot system includes its end, which lets a burst timed exactly at the
    // duration fire.
    if (b.time >= from && (b.time < to || (inclusiveEnd && b.time <= to))) {
      // The count includes both ends: with 2 and 5 the remainder is taken by 4, giving 0 to 3
      // extra.
      const int n =
          b.minCount == b.maxCount
              ? b.minCount
              : b.minCount + static_cast<int>(_random.NextU32() % static_cast<uint32_t>(b.maxCount - b.minCount + 1));
      for (int i = 0; i < n; ++i) Spawn(1.0f);
    }
  }
  if (_settings.rateOverTime > 0.0f) {
    // The fraction is carried between steps. At a rate of 10 and steps of 0.016 s each adds 0.16,
    // so the seventh reaches 1.12, emits one particle and keeps 0.12.
    _rateAccumulator += _settings.rateOverTime * (to - from);
    const int n = static_cast<int>(_rateAccumulator);
    _rateAccumulator -= static_cast<float>(n);
    // Spread the frame's particles along the path the emitter took, so a fast emitter leaves a line
    // instead of a clump per frame.
    for (int i = 0; i < n; ++i) Spawn(static_cast<float>(i + 1) / static_cast<float>(n));
  }
}

void ParticleSystem::Emit(int count) {
  if (_particles.empty()) Allocate();
  if (GetNode()) _emitterPosition = GetNode()->Position();
  for (int i = 0; i < count; ++i) Spawn(1.0f);
}

void ParticleSystem::Spawn(float originBlend) {
  // A full buffer refuses new particles and leaves the living ones alone.
  if (_count >= static_cast<int>(_particles.size())) return;
  Particle& p = _particles[static_cast<size_t>(_count++)];
  glm::vec3 localPos, dir;
  _settings.shape.Sample(_random, localPos, dir);
  const float speed = _settings.startSpeed.Sample(_random);
  p.age = 0.0f;
  p.lifetime = std::max(1e-4f, _settings.startLifetime.Sample(_random));
  p.startSize = _settings.startSize.Sample(_random);
  p.rotation = _settings.startRotation.Sample(_random);
  p.angularVelocity = _settings.angularVelocity.Sample(_random);
  p.startColor = _settings.startColor.Sample(_random);
  if (_settings.simulationSpace == ParticleSimulationSpace::World) {
    const Node* node = GetNode();
    const float scale = WorldScale();
    // originBlend 1 means the emitter's current position and 0 its previous one. With four
    // particles the blends are 0.25, 0.5, 0.75 and 1, so the first starts three quarters of the
    // way back.
    p.position = node->TransformPoint(localPos) + (_lastEmitterPosition - _emitterPosition) * (1.0f - originBlend);
    p.velocity = node->Rotation() * dir * (speed * scale);
    p.startSize *= scale;
  } else {
    p.position = localPos;
    p.velocity = dir * speed;
  }
}

void ParticleSystem::RemoveParticle(int index) {
  // Overwrites the dead particle with the last live one, which changes the order. Trails depend on
  // order and so must not use this.
  _particles[static_cast<size_t>(index)] = _particles[static_cast<size_t>(_count - 1)];
  --_count;
}

void ParticleSystem::UpdateParticles(float dt) {
  glm::vec3 gravity(0.0f, -GRAVITY * _settings.gravityModifier, 0.0f);
  if (_settings.simulationSpace == ParticleSimulationSpace::Local && _settings.gravityModifier != 0.0f) {
    // Gravity pulls down in the world whichever way the effect is turned.
    const float scale = std::max(1e-4f, WorldScale());
    // Dividing by the scale undoes the node's own scaling: at scale 2, 9.81 becomes 4.905 local
    // units, which is 9.81 in the world again.
    gravity = glm::inverse(GetNode()->Rotation()) * gravity / scale;
  }
  // The exponential makes the slowdown independent of how time is cut into steps; a drag of 1
  // leaves about 37% of the speed after one second.
  const float damping = _settings.drag > 0.0f ? std::exp(-_settings.drag * dt) : 1.0f;
  for (int i = 0; i < _count;) {
    Particle& p = _particles[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, because the slot now holds the former last particle, which has not been
      // updated yet.
      RemoveParticle(i);
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
}

void ParticleSystem::UpdateTrail(float dt) {
  // Points are kept oldest first, which is the order the ribbon is drawn in.
  int expired = 0;
  for (int i = 0; i < _count; ++i) {
    Particle& p = _particles[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) expired = i + 1;
  }
  if (expired > 0) {
    // Closes the gap while keeping the order: if the first two of five points expired, points 2 to
    // 4 move to 0 to 2.
    std::copy(_particles.begin() + expired, _particles.begin() + _count, _particles.begin());
    _count -= expired;
  }
  // Ageing has already happened above, so a stopped trail keeps shrinking from its tail until it
  // is empty.
  if (!(_playing && _emitting)) return;
  // A trail's duration still counts, so a one-shot trail stops leaving points after it.
  if (!_settings.looping) {
    _cycleTime += dt;
    if (_cycleTime >= _settings.duration) _emitting = false;
  }
  const bool moved = _count == 0 || glm::distance(_particles[static_cast<size_t>(_count - 1)].position,
                                                  _emitterPosition) >= _settings.minVertexDistance * WorldScale();
  if (!moved) return;
  // Unlike Spawn, a full trail gives up its oldest point, so that its head keeps following the
  // node.
  if (_count == static_cast<int>(_particles.size())) {
    std::copy(_particles.begin() + 1, _particles.begin() + _count, _particles.begin());
    --_count;
  }
  Particle& p = _particles[static_cast<size_t>(_count++)];
  p.position = _emitterPosition;
  p.velocity = glm::vec3(0.0f);
  p.age = 0.0f;
  p.lifetime = std::max(1e-4f, _settings.startLifetime.max);
  p.startSize = _settings.startSize.Sample(_random) * WorldScale();
  p.startColor = _settings.startColor.Sample(_random);
  p.rotation = p.angularVelocity = 0.0f;
}

}  // namespace Platform
