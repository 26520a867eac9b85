#pragma once
// Something an interface draws: a colour, a rectangle (the node's RectTransform) and whether it
// catches pointer ray casts. Image and Text derive from it.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace Platform::UI {

class RectTransform;
class Canvas;
class UIMeshBuilder;

class Graphic : public Component {
 public:
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  // A clone keeps the colour, tint and hit flag the original has now.
  void CopyStateFrom(const Component& original, const CloneContext& context) override;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // Only the alpha of the colour; the colour channels stay as they are.
  void SetAlpha(float alpha) { _color.w = alpha; }
  // A second colour multiplied in when drawing, owned by whatever reacts to the pointer (a button's
  // pressed shade), so it never fights with code that sets the colour itself.
  const Color& GetTint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }

  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  // The node's rectangle; every graphic has one (Awake adds a default one when the template gave none).
  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

  // True when the screen point falls on this graphic (its rectangle, seen through the node's full
  // transform). Raycast-target, activity and canvas groups are the event system's business.
  bool HitTest(glm::vec2 screenPoint) const;
  // The same with the canvas and the node's rectangle already known (the event system's walk).
  virtual bool HitTest(glm::vec2 screenPoint, const Canvas& canvas, const UIRect& rect) const;

  // Emits the graphic's triangles. alpha is what canvas groups above multiply in.
  void Populate(UIMeshBuilder& mesh, float alpha) const;
  // The same for a rectangle already known (the drawing walk); what each kind of graphic implements.
  virtual void PopulateMesh(UIMeshBuilder& mesh, const UIRect& rect, float alpha) const = 0;

 protected:
  Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  Color _tint{1.0f, 1.0f, 1.0f, 1.0f};
  bool _raycastTarget = true;
};

}  // namespace Platform::UI
