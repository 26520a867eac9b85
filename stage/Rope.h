#pragma once
// One half of a rope that holds up a pedestal's load. Cutting either half shrinks both away: the
// struck half from a quarter of the rope, the other from the rest.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "stage/Supporter.h"

namespace Project {

class Rope final : public Supporter {
 public:
  static constexpr std::string_view TYPE_NAME = "Rope";
  static constexpr float TOTAL_LENGTH = 2.0f;
  static constexpr float CUT_ANIMATION_DURATION = 0.25f;
  // The struck half's share of TOTAL_LENGTH; the other half takes the rest.
  static constexpr float CUT_LENGTH_HIT_SIDE = 0.5f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void OnHit() override;
  // Drops the half's collider and body, sets its length to startLength and shrinks it to nothing.
  void PlayCut(float startLength);

 private:
  Platform::Routine CoPlayCut(float startLength);

  Platform::Ref<Rope> _anotherSideRope;
  Platform::RoutineHandle _coPlayCut;
};

}  // namespace Project
