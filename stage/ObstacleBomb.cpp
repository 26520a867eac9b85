/*
 * Arms a stage bomb and sets it off at most once. Initialize hooks the trigger node's contacts and
 * records the body's speed on each physics step; the contact handlers and a neighbouring blast all
 * end in Explode, where IsAlreadyHit lets just the first through. The stage event consumer is held
 * here and handed to the explosion, so it has to be set before the bomb goes off for the explosion
 * to receive it.
 */
#include "stage/ObstacleBomb.h"

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/FieldReader.h"
#include "util/LayerId.h"
#include "vorn/util/CollisionListener.h"
#include "weapons/Explosion.h"
#include "weapons/WeaponBase.h"

namespace Project {

void ObstacleBomb::ReadFields(Platform::FieldReader& fields) {
  ObstacleBase::ReadFields(fields);
  fields.ReadRef("_renderer", _renderer);
  fields.ReadRef("_particle", _particle);
  fields.ReadRef("_triggerCollider", _triggerCollider);
  fields.ReadRef("_rigidBody", _rigidBody);
  fields.Read("_damage", _damage, Platform::AtLeast(0));
  fields.Read("_explosionRadius", _explosionRadius, Platform::AtLeast(0.0f));
  fields.Read("_explosionTriggerSpeed", _explosionTriggerSpeed, Platform::AtLeast(0.0f));
  fields.Read("_explosionForce", _explosionForce, Platform::AtLeast(0.0f));
}

void ObstacleBomb::Initialize() {
  // InitializeByParent runs this before it records the parachute, so a carried bomb is hooked up
  // too. A repeated call stops here and the listener is attached once.
  if (HasParentComponent() || _listenerAttached) return;
  _listenerAttached = true;
  // The speed a landing is judged by is the one before the step that brought the contact.
  if (_fixedUpdateHandle == 0) {
    _fixedUpdateHandle = Platform::Physics::AddFixedUpdate(this, [this](float) {
      if (Platform::Rigidbody* body = _rigidBody.Get()) _prevSpeed = body->Speed();
    });
  }
  Platform::Collider* trigger = _triggerCollider.Get();
  if (!trigger) {
    Platform::Log::Warningf("ObstacleBomb {}: no trigger collider; nothing can set it off but a blast.",
                            GetNode()->PathName());
    return;
  }
  const Platform::Ref<ObstacleBomb> self(this);
  Vorn::CollisionListener::Param param;
  param.triggerEnterCallback = [self](Vorn::CollisionListener*, Platform::Collider* other) {
    if (self) self->OnTriggerBegin(other);
  };
  param.collisionEnterCallback = [self](Vorn::CollisionListener*, const Platform::Collision& collision) {
    if (self) self->OnCollisionBegin(collision);
  };
  Vorn::CollisionListener::AttachToObject(trigger->GetNode(), param);
}

// A released bomb begins its own fall here: the body is looked up afresh below the node and made
// dynamic, so that physics moves it from now on.
void ObstacleBomb::DetachFromParent() {
  ObstacleBase::DetachFromParent();
  _rigidBody = GetNode()->GetComponentInChildren<Platform::Rigidbody>();
  if (Platform::Rigidbody* body = _rigidBody.Get()) body->SetIsKinematic(false);
}

void ObstacleBomb::SetStageEventCallback(StageMeshEventCallback callback) {
  _onStageMeshEventCallback = std::move(callback);
}

void ObstacleBomb::UnsetStageEventCallback() { _onStageMeshEventCallback = nullptr; }

// Only a weapon known to come from an enemy is ignored. A null collider, another layer, or a
// WEAPON-layer node on which no WeaponBase is found sets the bomb off.
void ObstacleBomb::OnTriggerBegin(Platform::Collider* other) {
  const Platform::Node* node = other ? other->GetNode() : nullptr;
  if (node && node->Layer() == LayerId::WEAPON) {
    const WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(node, LayerId::WEAPON);
    if (weapon && !weapon->IsShotFromPlayer()) return;
  }
  Explode();
}

void ObstacleBomb::OnCollisionBegin(const Platform::Collision& collision) {
  if (!_rigidBody) return;
  const Platform::Node* node = collision.GetNode();
  // An enemy sets it off at any speed. Otherwise the recorded speed decides: with the default
  // threshold of 3, landing at 3.0 explodes and landing at 2.9 does not.
  if ((node && node->Layer() == LayerId::ENEMY) || _prevSpeed >= _explosionTriggerSpeed) Explode();
}

void ObstacleBomb::Explode() {
  if (IsAlreadyHit) return;
  // Set before the blast is created: OnCaughtInExplosion reads it, so a blast that reaches this
  // bomb again cannot start a second one.
  IsAlreadyHit = true;
  if (Platform::Node* look = _renderer.Get()) look->SetActive(false);
  if (Platform::ParticleSystem* particle = _particle.Get()) particle->GetNode()->SetActive(false);
  if (Platform::Rigidbody* body = _rigidBody.Get()) {
    body->SetEnabled(false);
    Platform::Destroy(body);
  }
  _rigidBody.Reset();
  Platform::Node* node = GetNode();
  // Gone off, it is nothing more to hit: a collider left behind would catch every later throw on
  // an invisible barrel, short of the enemy it was aimed at.
  for (Platform::Collider* collider : node->GetComponentsInChildren<Platform::Collider>()) collider->SetEnabled(false);
  Explosion::Create(node->Parent(), node->Position(), _explosionRadius, _explosionForce, _onStageMeshEventCallback);
}

}  // namespace Project
