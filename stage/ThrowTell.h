#pragma once
// A thrower's tell: the mark over an enemy's head from just before his wind-up until the weapon leaves
// his hand. Late stages line ten or more small figures up on the horizon; the mark says which of them
// is about to throw. It pulses, and it keeps a readable size however far back its enemy stands (it
// grows with the distance beyond REFERENCE_DISTANCE, so it never shows smaller than it does there).
// It sits on a node of its own under the enemy's, which stays active; its mark is a child that comes
// and goes. Template fields: "_mark" (the node drawn as the tell, hidden when there is nothing to tell).
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class Enemy;

class ThrowTell final : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ThrowTell";
  // Seconds of the group's stagger still to run when the mark comes up: with the wind-up after it,
  // about a second of warning, short enough that only the next throwers are marked.
  static constexpr float LEAD = 0.4f;
  static constexpr float REFERENCE_DISTANCE = 12.0f;
  static constexpr float PULSE_PER_SECOND = 5.0f;
  static constexpr float PULSE_GROWTH = 0.18f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Start() override;
  void LateUpdate() override;

  // Whether an enemy in this state is about to throw: armed, with at most LEAD of his stagger left,
  // and neither beaten nor knocked back.
  static bool IsAboutToThrow(bool armed, float staggerLeft, bool beaten, bool damaged);
  // The mark's size at a distance from the camera and a time since it came up, as a factor of its own.
  static float MarkScale(float distance, float shownFor);

  bool IsShown() const;

 private:
  Platform::Ref<Platform::Node> _mark;
  Platform::Ref<Enemy> _enemy;
  float _shownFor = 0.0f;
};

}  // namespace Project
