/*
 * Switches one hit point's image on, off, or into a short shrinking routine. Each of the three
 * entry points first stops the running routine, so a fade left from an earlier hit cannot change
 * the state just set.
 */
#include "meta/PlayerDamagedHpCellView.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void PlayerDamagedHpCellView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_filledImage", _filledImage);
}

void PlayerDamagedHpCellView::ShowFilledImage() {
  StopAllRoutines();
  if (Platform::UI::Image* image = _filledImage.Get()) {
    // A finished or interrupted fade leaves the image shrunk.
    image->GetNode()->SetLocalScale(glm::vec3(1.0f));
    Vorn::SetActiveSafe(image->GetNode(), true);
  }
}

void PlayerDamagedHpCellView::HideFilledImage() {
  StopAllRoutines();
  if (Platform::UI::Image* image = _filledImage.Get()) Vorn::SetActiveSafe(image->GetNode(), false);
}

void PlayerDamagedHpCellView::FadeOutFilledImage() {
  StopAllRoutines();
  // CoFadeOut uses the image without a check of its own, so this one is needed.
  if (_filledImage.Get()) StartRoutine(CoFadeOut());
}

Platform::Routine PlayerDamagedHpCellView::CoFadeOut() {
  Platform::Node* node = _filledImage.Get()->GetNode();
  Vorn::SetActiveSafe(node, true);
  float timer = ANIM_DURATION;
  while (timer > 0.0f) {
    // With 0.125 of the 0.25 seconds left, t is 0.5 and the scale 0.505.
    const float t = std::clamp((ANIM_DURATION - timer) / ANIM_DURATION, 0.0f, 1.0f);
    node->SetLocalScale(glm::vec3(1.0f + (FADED_SCALE - 1.0f) * t));
    co_await Platform::WaitFrame();
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
  }
  node->SetLocalScale(glm::vec3(FADED_SCALE));
  Vorn::SetActiveSafe(node, false);
}

}  // namespace Project
