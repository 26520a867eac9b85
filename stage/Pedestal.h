#pragma once
// A load held up by supporters (rope halves or poles): the first supporter cut drops every body it
// holds, and what they fall on is reported like a toppling pillar.
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "stage/IStageEventDispatcher.h"
#include "stage/ObstacleBase.h"

namespace Platform {
class Rigidbody;
}
namespace Vorn {
class CollisionListener;
}

namespace Project {

class Supporter;

class Pedestal final : public ObstacleBase, public IStageEventDispatcher {
 public:
  static constexpr std::string_view TYPE_NAME = "Pedestal";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize() override;
  void SetStageEventCallback(StageMeshEventCallback callback) override;
  void UnsetStageEventCallback() override;

  bool IsSupporterDestroyed() const;
  WeaponLanding WeaponLandingReaction() const override {
    return IsSupporterDestroyed() ? WeaponLandings::PEDESTAL_SUPPORT_CUT : WeaponLandings::PEDESTAL_HELD_UP;
  }
  // A blast breaks a load that came down at least FALLEN_FOR ago: lying in the way of the throws at
  // whoever stands behind it, it would stop every one of them, and a weapon that goes off on touching
  // it would go off there turn after turn with nobody beaten. A load still falling is left to land.
  static constexpr double FALLEN_FOR = 1.0;
  void BreakFallenLoad();
  void OnCaughtInExplosion(const glm::vec3&, float, float) override { BreakFallenLoad(); }

  void OnSupporterTriggerEnter(Vorn::CollisionListener* listener, Platform::Collider* collider, Supporter* supporter);
  void OnSupportedCollisionEnter(Vorn::CollisionListener* listener, const Platform::Collision& collision);

 private:
  std::vector<Platform::Ref<Supporter>> _supporters;
  std::vector<Platform::Ref<Platform::Rigidbody>> _supportedRigidBodies;
  StageMeshEventCallback _onStageMeshEventCallback;
  bool _listenersAttached = false;
  double _droppedAt = -1.0;  // scaled time the load was let go; below 0: still held up
};

}  // namespace Project
