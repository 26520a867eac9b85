#pragma once
// A button: a press shades its target graphic, and lifting the finger over the same button clicks it.
// Lifting elsewhere, or dragging a scroll view the button sits in, is no click. A button that is not
// interactable (itself, or through a canvas group above it) shows its disabled shade and ignores
// the pointer.
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace Platform::UI {

class Graphic;

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  std::string_view TypeName() const override { return "Button"; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Its own flag, the canvas groups above, and being live.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
  void SetColors(const Color& normal, const Color& pressed, const Color& disabled);

  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  size_t ListenerCount() const { return _listeners.size(); }
  // Clicks the button as a finger would (nothing happens when it is not interactable).
  void Click();
  bool IsPressed() const { return _pressed; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ApplyTint();

  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool _pressed = false;
  std::vector<std::function<void()>> _listeners;
};

}  // namespace Platform::UI
