/*
 * Supplies the shared behaviour of obstacles: reading the section, remembering the carrier,
 * reporting what a falling body hits, and playing the smash effect. Derived classes pass their own
 * callback to RaiseFallingContact, which needs both the layer and the component to match before it
 * reports.
 */
#include "stage/ObstacleBase.h"

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "presentation/EffectId.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"

namespace Project {

namespace {
constexpr float SOFT_DESTROY_EFFECT_DURATION = 1.0f;
}

void ObstacleBase::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_sectionId", _sectionId, Platform::AtLeast(0));
}

void ObstacleBase::InitializeByParent(Platform::Node* parentObj) {
  // Must run before the parent is stored: HardPillar and ObstacleBomb return early from Initialize
  // when they have a parent, and would skip their set-up in the other order.
  Initialize();
  _parentObj = parentObj;
}

// Turns false both after DetachFromParent and when the carrier has been destroyed.
bool ObstacleBase::HasParentComponent() const { return _parentObj.IsAlive(); }

void ObstacleBase::RaiseFallingContact(const StageMeshEventCallback& callback, const Platform::Node* other) {
  if (!other || !callback) return;
  if (other->Layer() == LayerId::HOSTAGE) {
    if (Hostage* hostage = IngameRule::TryGetComponentFromChildren<Hostage>(other, LayerId::HOSTAGE))
      callback(StageMeshEvent_OnHitObstacleToHostage(this, hostage));
  } else if (other->Layer() == LayerId::ENEMY) {
    if (Enemy* enemy = IngameRule::TryGetComponentFromChildren<Enemy>(other, LayerId::ENEMY))
      callback(StageMeshEvent_OnHitObstacleToEnemy(this, enemy));
  }
}

void ObstacleBase::PlaySoftDestroyEffect(const Platform::Node* node) {
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  if (!effects || !node) return;
  effects->PlayPool(EffectId::DESTROY_SOFT_OBJ, node->Parent(), node->Position(), SOFT_DESTROY_EFFECT_DURATION);
}

}  // namespace Project
