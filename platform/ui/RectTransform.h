#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle by anchors and a pivot.
// The parent rectangle is the parent node's RectTransform, or the canvas when the parent is the
// canvas node.
//
// The node's local position and the anchored position are two views of one placement: the node sits
// at its pivot, measured from the parent's pivot. Writing either one moves the element, and when the
// parent rectangle changes size (a new screen size, a parent resized) the local position follows the
// anchors again. That is what lets game code move a marker by its node position while layouts keep
// working with anchors.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace Platform::UI {

class Canvas;

class RectTransform : public Component {
 public:
  // What a child is laid out in: the size of this rectangle and where its pivot sits.
  struct Frame {
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    bool operator==(const Frame&) const = default;
  };

  std::string_view TypeName() const override { return "RectTransform"; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  // A clone takes the rectangle the original has now (a layout may have moved it).
  void CopyStateFrom(const Component& original, const CloneContext& context) override;

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  glm::vec2 Pivot() const { return _pivot; }
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  glm::vec2 AnchoredPosition() const;
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // Sets the size delta so that the rectangle gets this size with the current anchors.
  void SetSize(glm::vec2 size);

  // The rectangle in the node's own space: the pivot is the origin.
  UIRect Rect() const;
  glm::vec2 Size() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 (&corners)[4]) const;
  // Bounds in the enclosing canvas's space (centre origin, y up, canvas units) and on the screen.
  UIRect CanvasRect() const;
  UIRect ScreenRect() const;
  // The point of the screen in this node's own space (pivot origin); false without a canvas.
  bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  Canvas* GetCanvas() const;

  // Puts the node's local position where the anchors say, or takes over a position someone wrote to
  // the node. Queries do this themselves; the layout and drawing passes call it for every element.
  void SyncLayout() const;
  // The same, and the size and rectangle, when the caller already knows the parent's frame (the
  // layout walk passes it down instead of looking it up for every element).
  void SyncLayout(const Frame& parent) const;
  glm::vec2 SizeIn(const Frame& parent) const;
  UIRect RectIn(const Frame& parent) const;

  // The frame the children of node are placed in (the node's rectangle, its canvas, or the frame
  // above a node that has neither).
  static Frame FrameFor(const Node* node);
  // The node's rectangle, made (100 x 100, centred) when it has none yet. Interface components call it
  // as they wake, so a template need not spell out every rectangle.
  static RectTransform* Ensure(Node* node);

 private:
  glm::vec2 AnchorReference(const Frame& parent) const;
  void WriteLocal(const Frame& parent) const;
  bool IsCanvasRoot() const;

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _sizeDelta{100.0f, 100.0f};
  mutable glm::vec2 _anchoredPosition{0.0f};
  bool _anchoredPositionSet = false;  // authored or set: it wins over the node's first position
  bool _sizeIsAbsolute = false;       // "size" was authored: made a size delta once the parent is known
  mutable bool _synced = false;
  mutable glm::vec2 _syncedLocal{0.0f};
  mutable Frame _syncedFrame;
};

}  // namespace Platform::UI
