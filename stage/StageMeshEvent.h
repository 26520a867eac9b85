#pragma once
// Stage events: small immutable records of what hit what, handed synchronously by weapons,
// explosions, falling obstacles and parachutes to the one consumer the active battle installs. The
// records only name the actors; what a hit means is the consumer's business.
//
// The actors are held as Refs, so a consumer that destroys one of them mid-dispatch, or keeps a record
// longer than the contact, reads an empty reference instead of a dangling one. Reading a Ref needs the
// actor's own header; building and passing records needs none of them.
#include <functional>

#include "platform/core/Ref.h"
#include "stage/StageMeshEventType.h"

namespace Platform {
class Collider;
}

namespace Project {

class WeaponBase;
class Enemy;
class Hostage;
class ObstacleBase;

class StageMeshEvent {
 public:
  virtual ~StageMeshEvent() = default;

  const StageMeshEventType type;

  // The record as its own class when it is one, else null; cheaper than a dynamic_cast.
  template <class Record>
  const Record* As() const {
    return type == Record::TYPE ? static_cast<const Record*>(this) : nullptr;
  }

 protected:
  explicit StageMeshEvent(StageMeshEventType eventType) : type(eventType) {}
  StageMeshEvent(const StageMeshEvent&) = default;
};

// The one consumer a stage holds. It runs inside the contact that raised the event.
using StageMeshEventCallback = std::function<void(const StageMeshEvent&)>;

// A player's weapon reached a collider on the enemy layer. With neither an enemy nor a collider it is
// the weapon-spent event: the weapon's lifetime ran out without it being stopped.
class StageMeshEvent_OnHitWeaponToEnemy final : public StageMeshEvent {
 public:
  static constexpr StageMeshEventType TYPE = StageMeshEventType::HitWeaponToEnemy;
  StageMeshEvent_OnHitWeaponToEnemy(Platform::Ref<WeaponBase> srcWeapon_, Platform::Ref<Enemy> dstEnemy_,
                                    Platform::Ref<Platform::Collider> dstCollider_)
      : StageMeshEvent(TYPE), srcWeapon(srcWeapon_), dstEnemy(dstEnemy_), dstCollider(dstCollider_) {}

  // Told apart from a hit by the absence of both references, since both kinds share one type.
  // "Absent" is what the raiser passed: a target that died since still counts as a hit.
  bool IsWeaponSpent() const {
    return dstEnemy == Platform::Ref<Enemy>() && dstCollider == Platform::Ref<Platform::Collider>();
  }

  const Platform::Ref<WeaponBase> srcWeapon;
  const Platform::Ref<Enemy> dstEnemy;                  // none when the collider belongs to no enemy
  const Platform::Ref<Platform::Collider> dstCollider;  // the enemy collider that was hit
};

class StageMeshEvent_OnHitWeaponToHostage final : public StageMeshEvent {
 public:
  static constexpr StageMeshEventType TYPE = StageMeshEventType::HitWeaponToHostage;
  StageMeshEvent_OnHitWeaponToHostage(Platform::Ref<WeaponBase> srcWeapon_, Platform::Ref<Hostage> dstHostage_,
                                      Platform::Ref<Platform::Collider> dstCollider_)
      : StageMeshEvent(TYPE), srcWeapon(srcWeapon_), dstHostage(dstHostage_), dstCollider(dstCollider_) {}

  const Platform::Ref<WeaponBase> srcWeapon;
  const Platform::Ref<Hostage> dstHostage;
  const Platform::Ref<Platform::Collider> dstCollider;
};

class StageMeshEvent_OnHitWeaponToObstacle final : public StageMeshEvent {
 public:
  static constexpr StageMeshEventType TYPE = StageMeshEventType::HitWeaponToObstacle;
  StageMeshEvent_OnHitWeaponToObstacle(Platform::Ref<WeaponBase> srcWeapon_, Platform::Ref<ObstacleBase> dstObstacle_)
      : StageMeshEvent(TYPE), srcWeapon(srcWeapon_), dstObstacle(dstObstacle_) {}

  const Platform::Ref<WeaponBase> srcWeapon;
  // None when an explosive weapon touched an obstacle-layer collider that belongs to no obstacle.
  const Platform::Ref<ObstacleBase> dstObstacle;
};

class StageMeshEvent_OnHitWeaponToWeapon final : public StageMeshEvent {
 public:
  static constexpr StageMeshEventType TYPE = StageMeshEventType::HitWeaponToWeapon;
  StageMeshEvent_OnHitWeaponToWeapon(Platform::Ref<WeaponBase> srcWeapon_, Platform::Ref<WeaponBase> dstWeapon_)
      : StageMeshEvent(TYPE), srcWeapon(srcWeapon_), dstWeapon(dstWeapon_) {}

  const Platform::Ref<WeaponBase> srcWeapon;  // the player's
  const Platform::Ref<WeaponBase> dstWeapon;  // the enemy's
};

class StageMeshEvent_OnHitObstacleToEnemy final : public StageMeshEvent {
 public:
  static constexpr StageMeshEventType TYPE = StageMeshEventType::HitObstacleToEnemy;
  StageMeshEvent_OnHitObstacleToEnemy(Platform::Ref<ObstacleBase> srcObstacle_, Platform::Ref<Enemy> dstEnemy_)
      : StageMeshEvent(TYPE), srcObstacle(srcObstacle_), dstEnemy(dstEnemy_) {}

  // None when a blast or a hit parachute did it rather than a falling obstacle.
  const Platform::Ref<ObstacleBase> srcObstacle;
  const Platform::Ref<Enemy> dstEnemy;
};

class StageMeshEvent_OnHitObstacleToHostage final : public StageMeshEvent {
 public:
  static constexpr StageMeshEventType TYPE = StageMeshEventType::HitObstacleToHostage;
  StageMeshEvent_OnHitObstacleToHostage(Platform::Ref<ObstacleBase> srcObstacle_, Platform::Ref<Hostage> dstHostage_)
      : StageMeshEvent(TYPE), srcObstacle(srcObstacle_), dstHostage(dstHostage_) {}

  const Platform::Ref<ObstacleBase> srcObstacle;  // none for a blast
  const Platform::Ref<Hostage> dstHostage;
};

}  // namespace Project
