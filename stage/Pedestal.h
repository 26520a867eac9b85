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

  void OnSupporterTriggerEnter(Vorn::CollisionListener* listener, Platform::Collider* collider, Supporter* supporter);
  void OnSupportedCollisionEnter(Vorn::CollisionListener* listener, const Platform::Collision& collision);

 private:
  std::vector<Platform::Ref<Supporter>> _supporters;
  std::vector<Platform::Ref<Platform::Rigidbody>> _supportedRigidBodies;
  StageMeshEventCallback _onStageMeshEventCallback;
  bool _listenersAttached = false;
};

}  // namespace Project
