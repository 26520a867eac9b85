/*
 * Turns touch 0 into press, drag, release and click calls on interface components. Update carries
 * one gesture at a time through Press, Move and Release, and _data holds the pressed and dragged
 * elements between frames. Targets come from the front entry of RaycastAll. Handlers may destroy
 * elements, so later calls look their target up again through its Ref. Only the instance held by
 * CurrentRef follows touches.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIWalker.h"

namespace Platform::UI {
namespace {
Ref<EventSystem>& CurrentRef() {
  static Ref<EventSystem> current;
  return current;
}
// A drag's last movement still counts at the release when it is at most this many frames old.
constexpr long long FLICK_FRAMES = 3;

// Gives null when the component is gone, inactive or disabled, or does not implement T, so an
// element switched off in mid-gesture gets no further calls.
template <class T>
T* HandlerOf(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}
}  // namespace

void EventSystem::ReadFields(FieldReader& fields) { fields.Read("dragThreshold", _dragThreshold); }

EventSystem* EventSystem::Instance() { return CurrentRef().Get(); }

void EventSystem::OnEnable() {
  Ref<EventSystem>& current = CurrentRef();
  if (current && current.Get() != this) {
    Log::Warningf("A second EventSystem on '{}' is idle: '{}' already routes the pointer.", GetNode()->PathName(),
                  current->GetNode()->PathName());
    return;
  }
  current = this;
}

// The gesture ends while this system is still registered, so handlers can reach it through
// Instance(). An idle second system leaves the active one's registration alone.
void EventSystem::OnDisable() {
  CancelPointer();
  if (CurrentRef().Get() == this) CurrentRef().Reset();
}

void EventSystem::OnApplicationPause(bool paused) {
  if (paused) CancelPointer();
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const {
  results.clear();
  Canvas::GetActiveCanvases(_canvases);
  // Canvases come bottom first, so they are taken backwards, and each canvas's own run of hits is
  // reversed from first onwards. With canvas A below B, visits a1, a2 and b1 come out as b1, a2,
  // a1.
  for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (canvas->IsWorldSpace()) continue;  // signs in the scene are not touched through the screen
    const size_t first = results.size();
    UIWalker::Walk(*canvas, [&](const UIVisit& v) {
      if (!v.blocksRaycasts || !v.graphic->RaycastTarget()) return;
      if (v.clipped && !v.clip.Contains(screenPosition)) return;
      if (!v.graphic->HitTest(screenPosition, *v.canvas, v.rect)) return;
      RaycastResult r;
      r.node = v.graphic->GetNode();
      r.graphic = v.graphic;
      r.canvas = canvas;
      r.sortOrder = canvas->SortOrder();
      r.depth = v.depth;
      r.screenPosition = screenPosition;
      results.push_back(r);
    });
    // The walk visits bottom first; the caller wants the top first.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
  }
}

bool EventSystem::IsPointerOverAnyElement(glm::vec2 screenPosition) const {
  RaycastAll(screenPosition, _results);
  return !_results.empty();
}

void EventSystem::Update() {
  if (Instance() != this) return;
  ++_frame;
  if (Input::TouchCount() == 0) {
    if (_pressed) Release(_data.position, false);  // the lift happened between frames we saw
    return;
  }
  const Touch t = Input::GetTouch(0);
  // Another finger in slot 0 means the followed one has gone, so its gesture ends at the last
  // known position. The new finger is ignored until it reports Began.
  if (_pressed && t.fingerId != _fingerId) Release(_data.position, false);
  switch (t.phase) {
    case TouchPhase::Began:
      if (_pressed) Release(_data.position, false);
      Press(t.position, t.fingerId);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (_pressed) Move(t.position);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (_pressed) {
        // The last displacement goes through Move first, so it can still start a drag or reach
        // OnDrag before the gesture ends.
        Move(t.position);
        Release(t.position, t.phase == TouchPhase::Canceled);
      }
      break;
  }
}

void EventSystem::CastCurrent(glm::vec2 position) {
  RaycastAll(position, _results);
  _data.pointerCurrentRaycast = _results.empty() ? RaycastResult{} : _results.front();
}

void EventSystem::Press(glm::vec2 position, int fingerId) {
  _pressed = true;
  _fingerId = fingerId;
  _data = PointerEventData{};
  _data.pointerId = fingerId;
  _data.position = _data.pressPosition = position;
  _data.eligibleForClick = true;
  // Far enough back that movement from an earlier gesture cannot pass the FLICK_FRAMES test in
  // Release.
  _lastMoveFrame = -100;
  CastCurrent(position);
  _data.pointerPressRaycast = _data.pointerCurrentRaycast;
  Node* hit = _data.pointerCurrentRaycast.GetNode();
  if (!hit) return;

  Component* press = FindHandler<PointerDownHandler>(hit);
  if (!press) press = FindHandler<PointerClickHandler>(hit);  // a click-only element still takes the press
  _data.pointerPress = press;
  _data.pointerDrag = FindHandler<DragHandler>(hit);
  Ref<EventSystem> self(this);  // a handler may tear the whole interface down, this included
  if (auto* h = dynamic_cast<PointerDownHandler*>(press)) h->OnPointerDown(_data);
  if (!self) return;
  if (auto* h = HandlerOf<InitializePotentialDragHandler>(_data.pointerDrag)) h->OnInitializePotentialDrag(_data);
}

void EventSystem::Move(glm::vec2 position) {
  _data.delta = position - _data.position;
  _data.position = position;
  if (_data.delta != glm::vec2(0.0f)) {
    _lastMoveDelta = _data.delta;
    _lastMoveFrame = _frame;
  }
  Ref<EventSystem> self(this);
  // Distance is measured from the press position, not per frame. With a threshold of 10, steps of
  // 6 and 5 pixels the same way begin the drag on the second, at 11.
  if (!_data.dragging && _data.pointerDrag && glm::distance(position, _data.pressPosition) >= _dragThreshold) {
    _data.dragging = true;
    if (auto* h = HandlerOf<BeginDragHandler>(_data.pointerDrag)) h->OnBeginDrag(_data);
    if (!self) return;
    // A drag that is not the pressed element's own takes the gesture: the press ends, no click.
    if (_data.pointerPress && !(_data.pointerPress == _data.pointerDrag)) {
      if (auto* up = HandlerOf<PointerUpHandler>(_data.pointerPress)) up->OnPointerUp(_data);
      if (!self) return;
      _data.pointerPress.Reset();
      _data.eligibleForClick = false;
    }
  }
  if (_data.dragging && _data.delta != glm::vec2(0.0f))
    if (auto* h = HandlerOf<DragHandler>(_data.pointerDrag)) h->OnDrag(_data);
}

// Handlers hear pointer up, then click, then end of drag. Cancelling holds back only the click.
void EventSystem::Release(glm::vec2 position, bool cancelled) {
  _pressed = false;  // first: a handler below may start the next press or disable this system
  _data.position = position;
  CastCurrent(position);
  Ref<EventSystem> self(this);
  if (auto* up = HandlerOf<PointerUpHandler>(_data.pointerPress)) up->OnPointerUp(_data);
  if (!self) return;
  Node* hit = _data.pointerCurrentRaycast.GetNode();
  Component* clickTarget = hit ? FindHandler<PointerClickHandler>(hit) : nullptr;
  // The nearest click handler under the release must be the very component that took the press, so
  // sliding off it before lifting gives no click.
  if (!cancelled && _data.eligibleForClick && clickTarget && _data.pointerPress == clickTarget)
    if (auto* h = HandlerOf<PointerClickHandler>(_data.pointerPress)) h->OnPointerClick(_data);
  if (!self) return;
  if (_data.dragging) {
    // A lift without movement leaves delta at zero. If the last move was in frame 50, a release in
    // frame 52 restores that move for OnEndDrag, while one in frame 54 keeps zero.
    if (_data.delta == glm::vec2(0.0f) && _frame - _lastMoveFrame <= FLICK_FRAMES) _data.delta = _lastMoveDelta;
    if (auto* h = HandlerOf<EndDragHandler>(_data.pointerDrag)) h->OnEndDrag(_data);
    if (!self) return;
  }
  _data.pointerPress.Reset();
  _data.pointerDrag.Reset();
  _data.dragging = false;
  _data.eligibleForClick = false;
}

void EventSystem::CancelPointer() {
  if (_pressed) Release(_data.position, true);
}

}  // namespace Platform::UI
