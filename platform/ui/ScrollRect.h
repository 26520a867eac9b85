#pragma once
// A scroll view: dragging moves its content inside the viewport; let go and the content coasts on
// (inertia) and, when pulled past its ends, springs back (elasticity). Vertical by default; the
// shop's page view scrolls horizontally. Derive from it to add behaviour to the drag (page snapping)
// and call the base handlers.
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIRect.h"

namespace Platform::UI {

class RectTransform;

enum class MovementType : int {
  Unrestricted = 0,  // the content goes wherever it is dragged
  Elastic = 1,       // past the ends it stretches and springs back
  Clamped = 2,       // it stops at the ends
};

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  std::string_view TypeName() const override { return "ScrollRect"; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  // The viewport; this node's own rectangle unless one is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  bool Horizontal() const { return _horizontal; }
  bool Vertical() const { return _vertical; }
  void SetAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
  }
  MovementType GetMovementType() const { return _movementType; }
  void SetMovementType(MovementType type) { _movementType = type; }
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  // The share of the velocity left after one second of coasting.
  float DecelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float rate) { _decelerationRate = rate; }

  // The content's anchored position.
  glm::vec2 ContentPosition() const;
  void SetContentPosition(glm::vec2 position);
  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 v) { _velocity = v; }
  // Stops the coasting (the spring back of an over-pulled content still runs).
  void StopMovement() { _velocity = glm::vec2(0.0f); }
  bool IsDragging() const { return _dragging; }

  void AddBeginDragListener(std::function<void(const PointerEventData&)> listener);
  void AddEndDragListener(std::function<void(const PointerEventData&)> listener);
  void RemoveAllListeners();

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  // How far the content must move (in its parent's units) to sit inside its bounds again after moving
  // by delta; zero when it is inside.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;

 private:
  struct Bounds {
    UIRect view;
    UIRect content;
  };
  Bounds CurrentBounds() const;
  static float RubberDelta(float overStretching, float viewSize);

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  Ref<Node> _contentNode;  // as authored; their rectangles are looked up (or made) on waking
  Ref<Node> _viewportNode;
  bool _horizontal = false;
  bool _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  bool _dragging = false;
  glm::vec2 _velocity{0.0f};
  glm::vec2 _pointerStartLocal{0.0f};
  glm::vec2 _contentStartPosition{0.0f};
  glm::vec2 _prevPosition{0.0f};
  bool _hasPrevPosition = false;
  std::vector<std::function<void(const PointerEventData&)>> _beginDragListeners;
  std::vector<std::function<void(const PointerEventData&)>> _endDragListeners;
};

}  // namespace Platform::UI
