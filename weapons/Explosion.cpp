/*
 * Builds a blast on top of a played effect and passes on what it touches. Create places the effect
 * node, adds the component and has Initialize give it a trigger sphere; from then on
 * OnTriggerEnter sorts each contact by its layer. Obstacles are told directly, while enemies and
 * hostages go out through the callback.
 */
#include "weapons/Explosion.h"

#include <algorithm>
#include <cmath>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBase.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"

namespace Project {

Explosion* Explosion::Create(Platform::Node* parent, const glm::vec3& worldPosition, float radius, float force,
                             StageMeshEventCallback onStageMeshEventCallback) {
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  Platform::Node* node = effects ? effects->Play(EffectId::EXPLOSION, parent) : nullptr;
  if (!node) {
    Platform::Log::Warningf("Explosion: effect {} could not be played{}; the blast at ({}, {}, {}) is lost.",
                            EffectId::EXPLOSION, effects ? "" : " (no effect manager)", worldPosition.x,
                            worldPosition.y, worldPosition.z);
    return nullptr;
  }
  // Placed before Initialize adds the collider, so the sphere starts at the blast point and not
  // where the effect was spawned.
  node->SetPosition(worldPosition);
  auto* explosion = node->AddComponent<Explosion>();
  explosion->Initialize(radius, force, std::move(onStageMeshEventCallback));
  // The component and its trigger live on the effect node and go with it, so the returned pointer
  // is good for LIFETIME seconds at most.
  Platform::World::Instance().Destroy(node, LIFETIME);
  return explosion;
}

void Explosion::Initialize(float radius, float force, StageMeshEventCallback onStageMeshEventCallback) {
  _radius = std::max(0.0f, radius);
  _force = force;
  _onStageMeshEventCallback = std::move(onStageMeshEventCallback);

  Platform::Node* node = GetNode();
  node->SetLayer(LayerId::EXPLOSION);
  // The radius is in world units whatever the scale of the effect's parent.
  const glm::vec3 scale = node->LossyScale();
  // The radius is divided by the largest axis. With a radius of 3 and a scale of (2, 1, -0.5) the
  // largest is 2, so the local radius is 1.5, which the scale brings back to 3. A scale of zero
  // skips the division.
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  auto* sphere = node->AddComponent<Platform::SphereCollider>();
  sphere->SetRadius(largest > 0.0f ? _radius / largest : _radius);
  sphere->SetIsTrigger(true);
  // A trigger reports overlaps only when one side has a body; static pillars and bombs have none.
  auto* body = node->AddComponent<Platform::Rigidbody>();
  // Kinematic and without gravity, the body neither falls nor gets pushed, so the blast stays
  // where it was placed.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);

  VibrationManager::Instance().Vibrate(Vorn::Extensions::Vibrations::Vibration::Type::Short);
  SoundManager::Instance().PlaySe(SoundId::Explosion);
}

void Explosion::OnTriggerEnter(Platform::Collider* other) {
  if (!other) return;
  const Platform::Node* otherNode = other->GetNode();
  switch (otherNode->Layer()) {
    case LayerId::OBSTACLE: {
      ObstacleBase* obstacle = IngameRule::TryGetComponentFromChildren<ObstacleBase>(otherNode, LayerId::OBSTACLE);
      // Obstacles react even when no callback was given. The force may be 0, as it is for the
      // blast an ExplosionWeapon leaves.
      if (obstacle) obstacle->OnCaughtInExplosion(GetNode()->Position(), _force, _radius);
      return;
    }
    case LayerId::ENEMY: {
      Enemy* enemy = IngameRule::TryGetComponentFromChildren<Enemy>(otherNode, LayerId::ENEMY);
      // The blast does nothing to the enemy itself; the receiver of the event decides. The event's
      // first argument is null here, so a receiver has to cope with that, and the same holds for
      // hostages below.
      if (enemy && _onStageMeshEventCallback)
        _onStageMeshEventCallback(StageMeshEvent_OnHitObstacleToEnemy(nullptr, enemy));
      return;
    }
    case LayerId::HOSTAGE: {
      Hostage* hostage = IngameRule::TryGetComponentFromChildren<Hostage>(otherNode, LayerId::HOSTAGE);
      if (hostage && _onStageMeshEventCallback)
        _onStageMeshEventCallback(StageMeshEvent_OnHitObstacleToHostage(nullptr, hostage));
      return;
    }
    default: return;
  }
}

}  // namespace Project
