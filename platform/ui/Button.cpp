/*
 * Turns pointer events into listener calls and a tint on the target graphic. Pointer down and up
 * only change the pressed flag and the tint; the click arrives as a separate event and goes
 * through Click, which code can also call directly. ApplyTint works out the colour afresh from the
 * current state, so the order of changes before it does not matter.
 */
#include "platform/ui/Button.h"

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

void Button::ReadFields(FieldReader& fields) {
  fields.Read("interactable", _interactable);
  fields.ReadRef("targetGraphic", _targetGraphic);
  fields.Read("normalColor", _normalColor);
  fields.Read("pressedColor", _pressedColor);
  fields.Read("disabledColor", _disabledColor);
}

void Button::Awake() {
  // A graphic that is already set wins; otherwise the one on this node is used, and there may be
  // none.
  if (!_targetGraphic) _targetGraphic = GetNode()->GetComponent<Graphic>();
}

void Button::OnDisable() {
  _pressed = false;
  ApplyTint();
}

void Button::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
  _normalColor = normal;
  _pressedColor = pressed;
  _disabledColor = disabled;
}

bool Button::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetNode());
}

// SetInteractable, SetColors and canvas group changes do not tint by themselves; this picks them
// up.
void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
  Graphic* g = _targetGraphic.Get();
  if (!g) return;
  const bool live = IsActiveAndEnabled();
  // Disabled outranks pressed, and a button that is not live gets the normal colour.
  const Color& tint = live && !IsInteractable() ? _disabledColor : live && _pressed ? _pressedColor : _normalColor;
  if (g->GetTint() != tint) g->SetTint(tint);
}

void Button::AddListener(std::function<void()> listener) {
  if (listener) _listeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { _listeners.clear(); }

void Button::Click() {
  if (!IsInteractable()) return;
  // A listener may replace the listeners (a view re-initialised by its own button), or destroy the
  // button: run a copy, and stop if the button died.
  const auto listeners = _listeners;
  Ref<Button> self(this);
  for (const auto& l : listeners) {
    l();
    if (!self) return;
  }
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  _pressed = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace Platform::UI
