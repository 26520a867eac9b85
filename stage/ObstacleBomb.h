#pragma once
// A bomb on the stage: the player's weapon (or anything but an enemy's weapon) entering its trigger
// sets it off, and so does landing hard or on an enemy after a parachute drops it.
#include "platform/core/Ref.h"
#include "stage/IStageEventDispatcher.h"
#include "stage/ObstacleBase.h"

namespace Platform {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace Platform

namespace Project {

class ObstacleBomb final : public ObstacleBase, public IStageEventDispatcher {
 public:
  static constexpr std::string_view TYPE_NAME = "ObstacleBomb";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize() override;
  void DetachFromParent() override;
  void SetStageEventCallback(StageMeshEventCallback callback) override;
  void UnsetStageEventCallback() override;

  // Once only: hides the bomb and leaves an explosion in its place.
  void Explode();
  int Damage() const { return _damage; }
  float ExplosionRadius() const { return _explosionRadius; }
  float PrevSpeed() const { return _prevSpeed; }

  // Its explosion is its own sound and shake, and hurts as hard as the bomb is made.
  ObstacleImpact ImpactOnActor() const override { return {.damage = _damage, .playHitFeedback = false}; }
  // A neighbouring blast sets it off.
  void OnCaughtInExplosion(const glm::vec3&, float, float) override {
    if (!IsAlreadyHit) Explode();
  }

 private:
  void OnTriggerBegin(Platform::Collider* other);
  void OnCollisionBegin(const Platform::Collision& collision);

  Platform::Ref<Platform::Node> _renderer;  // the bomb's look (a model or a mesh node)
  Platform::Ref<Platform::ParticleSystem> _particle;
  Platform::Ref<Platform::Collider> _triggerCollider;
  Platform::Ref<Platform::Rigidbody> _rigidBody;
  int _damage = 1;
  float _explosionRadius = 2.0f;
  float _explosionTriggerSpeed = 3.0f;
  float _explosionForce = 10.0f;
  StageMeshEventCallback _onStageMeshEventCallback;
  float _prevSpeed = 0.0f;
  bool _listenerAttached = false;
  int _fixedUpdateHandle = 0;
};

}  // namespace Project
