#pragma once
// A breakable obstacle: the player's weapon or a blast smashes it; enemy weapons pass through.
#include "stage/IStageEventDispatcher.h"
#include "stage/ObstacleBase.h"

namespace Project {

class SoftPillar final : public ObstacleBase, public IStageEventDispatcher {
 public:
  static constexpr std::string_view TYPE_NAME = "SoftPillar";
  std::string_view TypeName() const override { return TYPE_NAME; }

  void SetStageEventCallback(StageMeshEventCallback callback) override;
  void UnsetStageEventCallback() override;
  void OnTriggerEnter(Platform::Collider* other) override;
  void OnCollisionEnter(const Platform::Collision& collision) override;

  // Once only: the smash effect, the pillar gone.
  void Crash();

  WeaponLanding WeaponLandingReaction() const override { return WeaponLandings::SOFT_PILLAR; }
  void OnCaughtInExplosion(const glm::vec3&, float, float) override { Crash(); }

 private:
  void OnMeet(const Platform::Node* other);

  StageMeshEventCallback _onStageMeshEventCallback;
};

}  // namespace Project
