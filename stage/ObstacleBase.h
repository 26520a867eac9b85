#pragma once
// What every obstacle of a stage shares: its section (0: every section), whether it has been spent,
// the obstacle parachute that may carry it, and how its kind answers weapons, explosions and the
// actors it meets.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stage/ObstacleReactions.h"
#include "stage/StageMeshEvent.h"

namespace Project {

class ObstacleBase : public Platform::Component {
 public:
  void ReadFields(Platform::FieldReader& fields) override;

  virtual void Initialize() {}
  // Run Initialize, then remember the parachute that carries it.
  virtual void InitializeByParent(Platform::Node* parentObj);
  virtual void DetachFromParent() { _parentObj.Reset(); }

  int SectionId() const { return _sectionId; }
  bool IsAlreadyHit = false;
  bool HasParentComponent() const;

  // --- what the kind declares ---
  // Every weapon's touch counts as a hit on it; other kinds are hit only by weapons that report any
  // obstacle (the explosive ones).
  virtual bool IsHitByEveryWeapon() const { return false; }
  // A player's weapon has landed on it.
  virtual WeaponLanding WeaponLandingReaction() const { return WeaponLandings::PLAIN; }
  // It has met an enemy or a hostage.
  virtual ObstacleImpact ImpactOnActor() const { return {}; }
  // An explosion at center, of that force and radius, has reached it.
  virtual void OnCaughtInExplosion(const glm::vec3& center, float force, float radius) {
    (void)center;
    (void)force;
    (void)radius;
  }

 protected:
  // The contact rule of things that fall or topple: a hostage or an enemy met by one of the
  // obstacle's bodies is reported with this obstacle as the source. Anything else is ignored.
  void RaiseFallingContact(const StageMeshEventCallback& callback, const Platform::Node* other);
  // The smash of a breakable part: the pooled soft-object effect at node's place, under node's
  // parent, handed back after a second.
  static void PlaySoftDestroyEffect(const Platform::Node* node);

  int _sectionId = 1;
  Platform::Ref<Platform::Node> _parentObj;
};

}  // namespace Project
