#pragma once
// A box an enemy parachute carries: a player's weapon that enters it is reported through the
// parachute (and sticks in it, which is the battle's doing).
#include <functional>
#include <string_view>

#include "platform/routine/Routine.h"
#include "stage/ObstacleBase.h"

namespace Project {

class ParachuteBox final : public ObstacleBase {
 public:
  static constexpr std::string_view TYPE_NAME = "ParachuteBox";
  static constexpr float FOLD_DURATION_DEFAULT = 0.25f;
  static constexpr float FOLD_DURATION_DESTROYED = 0.125f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void OnTriggerEnter(Platform::Collider* other) override;

  using ObstacleBase::Initialize;
  void Initialize(StageMeshEventCallback callback);
  // Flattens the box downwards (y to 0) and then calls onFinished.
  void Fold(bool destroyed, std::function<void()> onFinished);

  // A weapon stuck in it comes down with it.
  WeaponLanding WeaponLandingReaction() const override { return WeaponLandings::PARACHUTE_BOX; }

 private:
  Platform::Routine CoFold(float duration, std::function<void()> onFinished);

  StageMeshEventCallback _onStageMeshEventCallback;
  Platform::RoutineHandle _coFold;
};

}  // namespace Project
