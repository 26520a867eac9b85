#pragma once
// A particle emitter: bursts and a rate over a duration (once or looping), particles with a start
// lifetime, speed, size, rotation and colour picked from ranges, a spawn shape, gravity and drag,
// colour and size over life, in the node's local space or in world space. In trail mode it draws a
// ribbon through the node's recent positions instead (weapon trails). Simulated in LateUpdate on the
// scaled frame time times simulationSpeed, which is how slowed weapons slow their sparks.
//
// Play, Stop and Clear reach the systems on descendant nodes too (an effect is usually a small tree
// of systems); IsPlaying is this system alone, IsAlive asks the whole tree.
//
// Memory: the particle buffer holds maxParticles from Awake on; nothing allocates per frame.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/particles/ParticleRandom.h"
#include "platform/render/particles/ParticleSettings.h"

namespace Platform {

class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};  // local or world, as the simulation space says; trail points are world
    float age = 0.0f;
    glm::vec3 velocity{0.0f};
    float lifetime = 1.0f;
    Color startColor{1.0f};
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees
    float angularVelocity = 0.0f;
  };

  // A hitch must not turn into a wall of bursts: at most this many cycles of a looping system are
  // emitted in one step.
  static constexpr int MAX_CYCLES_PER_STEP = 8;
  static constexpr float GRAVITY = 9.81f;

  ParticleSystem() = default;
  ~ParticleSystem() override;

  std::string_view TypeName() const override { return "ParticleSystem"; }
  // After every other LateUpdate: animated and scripted nodes have settled for this frame.
  int ExecutionOrder() const override { return 1000; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  const ParticleSettings& Settings() const { return _settings; }
  // Changes to maxParticles through here take effect at the next Play (or SetMaxParticles).
  ParticleSettings& MutableSettings() { return _settings; }
  void SetMaxParticles(int count);

  float SimulationSpeed() const { return _settings.simulationSpeed; }
  void SetSimulationSpeed(float speed) { _settings.simulationSpeed = speed < 0.0f ? 0.0f : speed; }

  // Starts emitting from the beginning of the duration; a system that is already playing goes on.
  void Play(bool withChildren = true);
  // Stops emitting; the particles in flight live out their lives unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting; }
  // Playing or with particles left, here or (withChildren) in any descendant system.
  bool IsAlive(bool withChildren = true) const;
  // Emits count particles now, playing or not.
  void Emit(int count);
  // Advances this system alone by dt seconds of its own time (already multiplied by the speed).
  void Simulate(float dt);

  int ParticleCount() const { return _count; }
  const Particle& GetParticle(int index) const { return _particles[static_cast<size_t>(index)]; }
  // Seconds into the current cycle of the duration (after the start delay).
  float PlaybackTime() const { return _cycleTime; }
  // The mean of the node's world scale: a world-space system scales its new particles by it.
  float WorldScale() const;

  // Systems that are enabled on active nodes, for the renderer. Order is not meaningful.
  static const std::vector<ParticleSystem*>& ActiveSystems();

 private:
  template <class Fn>
  void ForEachInTree(bool withChildren, Fn&& fn);
  void Allocate();
  void AdvanceEmission(float dt);
  void EmitInterval(float from, float to, bool inclusiveEnd);
  void Spawn(float originBlend);
  void UpdateParticles(float dt);
  void UpdateTrail(float dt);
  void RemoveParticle(int index);
  void Finish();

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  int _count = 0;
  ParticleRandom _random;
  bool _playing = false;
  bool _emitting = false;
  float _delayLeft = 0.0f;
  float _cycleTime = 0.0f;
  float _rateAccumulator = 0.0f;
  glm::vec3 _lastEmitterPosition{0.0f};
  glm::vec3 _emitterPosition{0.0f};
  bool _hasLastEmitterPosition = false;
  int _activeIndex = -1;
};

}  // namespace Platform
