#pragma once
// What every obstacle of a stage shares: its section (0: every section), whether it has been spent,
// and the obstacle parachute that may carry it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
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
