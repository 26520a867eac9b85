/*
 * Holds bodies in place until a supporter is cut, then lets physics drop them. Initialize makes
 * the bodies kinematic and attaches listeners that route contacts back here. A trigger on a
 * supporter leads to OnSupporterTriggerEnter, which frees the whole load, and collisions go to
 * OnSupportedCollisionEnter for reporting. Both read the stored stage callback at the moment of
 * contact, so it may be set or cleared after Initialize.
 */
#include "stage/Pedestal.h"

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "stage/Enemy.h"
#include "stage/Supporter.h"
#include "util/LayerId.h"
#include "vorn/util/CollisionListener.h"
#include "weapons/WeaponBase.h"

namespace Project {

void Pedestal::ReadFields(Platform::FieldReader& fields) {
  ObstacleBase::ReadFields(fields);
  fields.ReadRefList("_supporters", _supporters);
  fields.ReadRefList("_supportedRigidBodies", _supportedRigidBodies);
}

void Pedestal::Initialize() {
  // A pedestal carried by a parachute is initialised again through InitializeByParent; its
  // listeners are set up once.
  if (_listenersAttached) return;
  _listenersAttached = true;
  const Platform::Ref<Pedestal> self(this);
  // Shared by the bodies and the supporters, so a collision of either is reported the same way.
  auto onSupported = [self](Vorn::CollisionListener* listener, const Platform::Collision& collision) {
    if (self) self->OnSupportedCollisionEnter(listener, collision);
  };
  Vorn::CollisionListener::Param supportedParam;
  supportedParam.collisionEnterCallback = onSupported;
  for (size_t i = 0; i < _supportedRigidBodies.size(); ++i) {
    Platform::Rigidbody* body = _supportedRigidBodies[i].Get();
    if (!body) {
      Platform::Log::Warningf("Pedestal {}: supported body {} is missing; it holds up nothing there.",
                              GetNode()->PathName(), i);
      continue;
    }
    Vorn::CollisionListener::AttachToObject(body->GetNode(), supportedParam);
    // A kinematic body ignores gravity and forces, which is what holds the load up until a cut
    // clears the flag.
    body->SetIsKinematic(true);
  }
  for (size_t i = 0; i < _supporters.size(); ++i) {
    Supporter* supporter = _supporters[i].Get();
    if (!supporter) {
      Platform::Log::Warningf("Pedestal {}: supporter {} is missing; nothing there can be cut.", GetNode()->PathName(),
                              i);
      continue;
    }
    Vorn::CollisionListener::Param supporterParam;
    supporterParam.collisionEnterCallback = onSupported;
    // Each supporter gets its own callback carrying its Ref, so the handler knows which one was
    // touched; if either it or the pedestal is gone, the contact is dropped.
    supporterParam.triggerEnterCallback = [self, ref = _supporters[i]](Vorn::CollisionListener* listener,
                                                                       Platform::Collider* collider) {
      if (self && ref) self->OnSupporterTriggerEnter(listener, collider, ref.Get());
    };
    Vorn::CollisionListener::AttachToObject(supporter->GetNode(), supporterParam);
  }
}

void Pedestal::SetStageEventCallback(StageMeshEventCallback callback) {
  _onStageMeshEventCallback = std::move(callback);
}

void Pedestal::UnsetStageEventCallback() { _onStageMeshEventCallback = nullptr; }

// One hit supporter is enough, and this switches WeaponLandingReaction from held up to support
// cut. Missing supporters are passed over, and an empty list gives false.
bool Pedestal::IsSupporterDestroyed() const {
  for (const auto& supporter : _supporters)
    if (supporter && supporter->IsHit()) return true;
  return false;
}

void Pedestal::OnSupporterTriggerEnter(Vorn::CollisionListener* listener, Platform::Collider* collider,
                                       Supporter* supporter) {
  (void)listener;
  if (!collider || !supporter) return;
  const Platform::Node* other = collider->GetNode();
  if (IngameRule::TryGetComponentFromChildren<Enemy>(other, LayerId::ENEMY)) return;
  WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(other, LayerId::WEAPON);
  // Something that is neither enemy nor weapon gets past this test: it cuts the supporter too, but
  // no weapon event is raised for it.
  if (weapon && !weapon->IsShotFromPlayer()) return;
  if (supporter->IsHit()) return;
  // Taken before OnHit and the drop, so the check below notices if the weapon has been destroyed
  // in between.
  const Platform::Ref<WeaponBase> weaponRef(weapon);
  supporter->OnHit();
  // Keeps the time of the first cut: cuts at 12.0 and 12.5 seconds leave 12.0. A negative value
  // means nothing has dropped yet.
  if (_droppedAt < 0.0) _droppedAt = Platform::Time::TimeSinceStart();
  for (const auto& body : _supportedRigidBodies)
    if (body) body->SetIsKinematic(false);
  if (weaponRef && _onStageMeshEventCallback)
    _onStageMeshEventCallback(StageMeshEvent_OnHitWeaponToObstacle(weaponRef, this));
}

void Pedestal::BreakFallenLoad() {
  if (_droppedAt < 0.0 || Platform::Time::TimeSinceStart() - _droppedAt < FALLEN_FOR) return;
  for (const auto& ref : _supportedRigidBodies) {
    Platform::Rigidbody* body = ref.Get();
    // Bodies already switched off are skipped, so a repeated call does not play the effect on them
    // again.
    if (!body || !body->GetNode()->ActiveSelf()) continue;
    PlaySoftDestroyEffect(body->GetNode());
    body->GetNode()->SetActive(false);
  }
}

void Pedestal::OnSupportedCollisionEnter(Vorn::CollisionListener* listener, const Platform::Collision& collision) {
  (void)listener;
  RaiseFallingContact(_onStageMeshEventCallback, collision.GetNode());
}

}  // namespace Project
