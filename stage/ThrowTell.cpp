/*
 * Turns the enemy's throw state into a visible mark once per late update. Start finds the enemy
 * among the parents and hides the mark, then LateUpdate asks IsAboutToThrow whether to show it and
 * MarkScale how large. _shownFor carries the pulse's time from frame to frame while the mark is
 * up.
 */
#include "stage/ThrowTell.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "stage/Enemy.h"

namespace Project {
namespace {

constexpr float TWO_PI = 6.2831853f;

}  // namespace

void ThrowTell::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_mark", _mark); }

void ThrowTell::Start() {
  _enemy = GetNode()->GetComponentInParent<Enemy>();
  if (Platform::Node* mark = _mark.Get()) mark->SetActive(false);
}

bool ThrowTell::IsAboutToThrow(bool armed, float staggerLeft, bool beaten, bool damaged) {
  return armed && !beaten && !damaged && staggerLeft <= LEAD;
}

// The pulse runs from 1 to 1.18. At distance 24, twice REFERENCE_DISTANCE, and 0.1 s after coming
// up the cosine is -1, so the factor is 2 * 1.18 = 2.36.
float ThrowTell::MarkScale(float distance, float shownFor) {
  const float pulse = 1.0f + PULSE_GROWTH * 0.5f * (1.0f - std::cos(TWO_PI * PULSE_PER_SECOND * shownFor));
  return std::max(1.0f, distance / REFERENCE_DISTANCE) * pulse;
}

bool ThrowTell::IsShown() const {
  const Platform::Node* mark = _mark.Get();
  return mark && mark->ActiveSelf();
}

void ThrowTell::LateUpdate() {
  Platform::Node* mark = _mark.Get();
  const Enemy* enemy = _enemy.Get();
  if (!mark) return;
  const bool show =
      enemy && IsAboutToThrow(enemy->IsShotStandby(), enemy->ShootDelayTimer(), enemy->IsBeated(), enemy->IsDamaged());
  if (!show) {
    if (mark->ActiveSelf()) mark->SetActive(false);
    // Back to zero so that the next showing begins at the pulse's smallest size.
    _shownFor = 0.0f;
    return;
  }
  if (!mark->ActiveSelf()) mark->SetActive(true);
  // The engine's clock: the mark keeps its beat through the battle's slow motion.
  _shownFor += Platform::Time::DeltaTime();
  const Platform::Camera* camera = Platform::Camera::Main();
  // With no camera the distance is 0, which MarkScale raises to a factor of 1.
  const float distance = camera ? glm::distance(camera->GetNode()->Position(), mark->Position()) : 0.0f;
  mark->SetLocalScale(glm::vec3(MarkScale(distance, _shownFor)));
}

}  // namespace Project
