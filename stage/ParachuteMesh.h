#pragma once
// A canopy of a parachute. A player's weapon entering it is judged on the next update, once the
// catch and the deflections of this frame are settled: if it is still the player's, the canopy reports
// the hit.
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Project {

class WeaponBase;

class ParachuteMesh final : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ParachuteMesh";
  static constexpr float FOLD_DURATION_DEFAULT = 0.25f;
  static constexpr float FOLD_DURATION_DESTROYED = 0.125f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void Update() override;
  void OnTriggerEnter(Platform::Collider* other) override;

  void Initialize(std::function<void()> onHitCallback);
  // Flattens the canopy sideways (x and z to 0) and then calls onFinished.
  void Fold(bool destroyed, std::function<void()> onFinished);

  // What both kinds of parachute do on folding: every canopy folds and then goes, and with the
  // destroy effect the burst plays under the parachute's parent above it and goes a second later.
  static void FoldAll(const std::vector<Platform::Ref<ParachuteMesh>>& canopies, bool destroyed);
  static void PlayDestroyEffect(const Platform::Node* parachute, const glm::vec3& offset, float lifetime);

 private:
  Platform::Routine CoFold(float duration, std::function<void()> onFinished);

  std::function<void()> _onHitCallback;
  Platform::Ref<WeaponBase> _hitWeapon;
  Platform::RoutineHandle _coFold;
};

}  // namespace Project
