#pragma once
// A solid obstacle: the player's weapons stop on it, a blast pushes it, and its bodies may topple onto
// enemies and hostages.
#include <vector>

#include <glm/vec3.hpp>

#include "stage/IStageEventDispatcher.h"
#include "stage/ObstacleBase.h"

namespace Platform {
class Rigidbody;
}

namespace Project {

class HardPillar final : public ObstacleBase, public IStageEventDispatcher {
 public:
  static constexpr std::string_view TYPE_NAME = "HardPillar";
  std::string_view TypeName() const override { return TYPE_NAME; }

  void Initialize() override;
  void InitializeByParent(Platform::Node* parentObj) override;
  void DetachFromParent() override;
  void SetStageEventCallback(StageMeshEventCallback callback) override;
  void UnsetStageEventCallback() override;

  bool HasRigidBody() const { return !_rigidBodies.empty(); }
  void AddExplosionForce(const glm::vec3& explosionPosition, float explosionForce, float explosionRadius);

  // Whatever strikes it stops there; one that cannot topple takes the weapon out of play at once.
  bool IsHitByEveryWeapon() const override { return true; }
  WeaponLanding WeaponLandingReaction() const override {
    return HasRigidBody() ? WeaponLandings::PLAIN : WeaponLandings::FIXED_HARD_PILLAR;
  }
  void OnCaughtInExplosion(const glm::vec3& center, float force, float radius) override {
    AddExplosionForce(center, force, radius);
  }

 private:
  // The bodies of the active nodes below, each given a listener for its contacts (once per node).
  void GatherRigidBodies();

  StageMeshEventCallback _onStageMeshEventCallback;
  std::vector<Platform::Ref<Platform::Rigidbody>> _rigidBodies;
  std::vector<Platform::Ref<Platform::Node>> _listenedNodes;
};

}  // namespace Project
