/*
 * Plays the cut of a rope made of two halves linked by _anotherSideRope. The half that is struck
 * starts the cut on both sides, and CoPlayCut strips a half of its collider and body, then shrinks
 * it to nothing and switches it off.
 */
#include "stage/Rope.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"

namespace Project {

void Rope::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_anotherSideRope", _anotherSideRope); }

void Rope::OnHit() {
  Supporter::OnHit();
  Rope* other = _anotherSideRope.Get();
  // A half struck earlier has already started the cuts; starting them again would make the lengths
  // jump back.
  if (other && other->IsHit()) return;
  PlayCut(CUT_LENGTH_HIT_SIDE);
  // The other half takes the rest, so the two starting lengths add up to TOTAL_LENGTH.
  if (other) other->PlayCut(TOTAL_LENGTH - CUT_LENGTH_HIT_SIDE);
}

void Rope::PlayCut(float startLength) {
  StopRoutine(_coPlayCut);
  _coPlayCut = StartRoutine(CoPlayCut(startLength));
}

Platform::Routine Rope::CoPlayCut(float startLength) {
  Platform::Node* node = GetNode();
  // Switched off at once so the same contact cannot cut it again; gone at the end of the frame.
  if (auto* collider = node->GetComponent<Platform::Collider>()) {
    collider->SetEnabled(false);
    Platform::Destroy(collider);
  }
  if (auto* body = node->GetComponent<Platform::Rigidbody>()) {
    body->SetEnabled(false);
    Platform::Destroy(body);
  }
  glm::vec3 scale = node->LocalScale();
  scale.y = startLength;
  node->SetLocalScale(scale);
  float timer = CUT_ANIMATION_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    // The factor falls from 1 to 0 with the timer; halfway through, y is half of startLength.
    scale.y = startLength * (1.0f - (CUT_ANIMATION_DURATION - timer) / CUT_ANIMATION_DURATION);
    node->SetLocalScale(scale);
    co_await Platform::WaitFrame();
  }
  node->SetActive(false);
}

}  // namespace Project
