/*
 * Breaks a struck pole: after the base class has handled the hit, a pooled smash effect plays and
 * the pole's node is switched off. The effect goes under the pole's parent, so switching the pole
 * off does not hide it.
 */
#include "stage/Pole.h"

#include "platform/core/Node.h"
#include "presentation/EffectId.h"
#include "vorn/effects/EffectManager.h"

namespace Project {

namespace {
constexpr float DESTROY_EFFECT_DURATION = 1.0f;
}

void Pole::OnHit() {
  Supporter::OnHit();
  Platform::Node* node = GetNode();
  if (Vorn::EffectManager* effects = Vorn::EffectManager::Instance())
    effects->PlayPool(EffectId::DESTROY_SOFT_OBJ, node->Parent(), node->Position(), DESTROY_EFFECT_DURATION);
  node->SetActive(false);
}

}  // namespace Project
