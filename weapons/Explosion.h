#pragma once
// The short-lived blast of a bomb or an explosive weapon: a sphere trigger that sets off bombs,
// crashes soft pillars, pushes hard pillars and reports the enemies and hostages it reaches.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "stage/StageMeshEvent.h"

namespace Project {

class Explosion : public Platform::Component {
 public:
  static constexpr float LIFETIME = 2.0f;

  // Plays the explosion effect under parent at worldPosition with a blast of radius and force that
  // reports through callback (may be empty); the effect node goes 2 s later. Returns the blast, or
  // nothing when the effect cannot be played (a warning; bombs still count as spent).
  static Explosion* Create(Platform::Node* parent, const glm::vec3& worldPosition, float radius, float force,
                           StageMeshEventCallback onStageMeshEventCallback);

  void Initialize(float radius, float force, StageMeshEventCallback onStageMeshEventCallback);
  float Radius() const { return _radius; }
  float Force() const { return _force; }

  void OnTriggerEnter(Platform::Collider* other) override;

 private:
  float _radius = 0.0f;
  float _force = 0.0f;
  StageMeshEventCallback _onStageMeshEventCallback;
};

}  // namespace Project
