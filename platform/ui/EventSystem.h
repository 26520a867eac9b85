#pragma once
// Routes the pointer to the interface. Each frame it follows touch 0 (the mouse stands in for it on
// desktop): a press goes to the topmost ray-cast target under it, movement past the drag threshold
// becomes a drag of the nearest draggable element (which cancels the click), and a release over the
// pressed element is a click. One lives for the whole process, on the persistent root's
// "EventSystem" node.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace Platform::UI {

class Canvas;

class EventSystem : public Component {
 public:
  std::string_view TypeName() const override { return "EventSystem"; }
  void ReadFields(FieldReader& fields) override;
  // Ahead of the game's own updates, so a button clicked this frame has acted before they run.
  int ExecutionOrder() const override { return -1000; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // The event system in charge; nullptr when none is live.
  static EventSystem* Instance();

  // Every interface element under the screen point, topmost first: inactive nodes, disabled
  // graphics, graphics that are not ray-cast targets, subtrees whose canvas group does not block ray
  // casts and parts clipped away by a mask are left out. results is cleared first.
  void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const;
  bool IsPointerOverAnyElement(glm::vec2 screenPosition) const;

  // Screen pixels the pointer must move from the press before a drag begins.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
  bool IsPointerPressed() const { return _pressed; }
  const PointerEventData& PointerData() const { return _data; }

  // Ends a press or drag in progress without a click (the game paused, a scene changed).
  void CancelPointer();

  // The first enabled component on node or its ancestors that takes the event of type T.
  template <class T>
  static Component* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent())
      for (size_t i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->GetComponentAt(i);
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested() && dynamic_cast<T*>(c)) return c;
      }
    return nullptr;
  }

 private:
  void Press(glm::vec2 position, int fingerId);
  void Move(glm::vec2 position);
  void Release(glm::vec2 position, bool cancelled);
  void CastCurrent(glm::vec2 position);

  float _dragThreshold = 10.0f;
  bool _pressed = false;
  int _fingerId = 0;
  PointerEventData _data;
  glm::vec2 _lastMoveDelta{0.0f};
  long long _lastMoveFrame = -100;
  long long _frame = 0;
  mutable std::vector<Canvas*> _canvases;
  mutable std::vector<RaycastResult> _results;
};

}  // namespace Platform::UI
