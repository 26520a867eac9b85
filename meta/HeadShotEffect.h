#pragma once
// The "HEAD SHOT!" text over an enemy hit in the head: it turns to face the camera and rises a
// little. It comes from the effect pool, which also decides when it goes.
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"

namespace Project {

class HeadShotEffect : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "HeadShotEffect";
  static constexpr float ANIM_DURATION = 0.35f;
  static constexpr float START_RISE = 1.5f;
  static constexpr float ANIM_RISE = 0.5f;
  std::string_view TypeName() const override { return TYPE_NAME; }

  void Play(Platform::Camera* gameCamera);

 private:
  Platform::Routine CoPlay();

  glm::vec3 _base{0.0f};
  glm::vec3 _leftAt{0.0f};
  bool _hasRisen = false;
};

}  // namespace Project
