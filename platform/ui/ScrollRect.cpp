/*
 * Drags a content rectangle around behind a viewport, then lets it coast, spring back or stop at
 * its edges. OnBeginDrag records where the pointer and the content started, and OnDrag places the
 * content from those two, so errors do not build up. LateUpdate measures the content's speed
 * during the drag and spends it after the release. Limits come from CalculateOffset, the shift
 * that would bring the content back over the view, and moves are written through
 * SetContentPosition, which holds back locked axes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {
namespace {

// A critically damped spring towards target (the usual game-programming form): no overshoot, and it
// arrives in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // An elasticity of 0 is allowed in templates; the floor keeps the next line from dividing by
  // zero and makes the spring all but instant.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or crossed the target from either side; it then ends on the target
  // with no speed left.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

void ScrollRect::ReadFields(FieldReader& fields) {
  fields.ReadRef("content", _contentNode);
  fields.ReadRef("viewport", _viewportNode);
  fields.Read("horizontal", _horizontal);
  fields.Read("vertical", _vertical);
  fields.ReadEnum("movementType", _movementType,
                  {{"Unrestricted", MovementType::Unrestricted},
                   {"Elastic", MovementType::Elastic},
                   {"Clamped", MovementType::Clamped}});
  fields.Read("elasticity", _elasticity, AtLeast(0.0f));
  fields.Read("inertia", _inertia);
  fields.Read("decelerationRate", _decelerationRate, Between(0.0f, 1.0f));
}

void ScrollRect::Awake() {
  RectTransform::Ensure(GetNode());
  // The references read from the template become rectangles here; a content node without one gets
  // the default.
  if (Node* n = _contentNode.Get()) _content = RectTransform::Ensure(n);
  if (Node* n = _viewportNode.Get()) _viewport = RectTransform::Ensure(n);
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  // With no viewport named, the view is this node's own rectangle, which Awake made sure of.
  return GetNode()->GetComponent<RectTransform>();
}

void ScrollRect::OnDisable() {
  // A drag cut short here ends silently: OnEndDrag returns early once this is false, so its
  // listeners are not called.
  _dragging = false;
  _velocity = glm::vec2(0.0f);
  // Otherwise the first frame after enabling could measure speed against an old position and throw
  // the content.
  _hasPrevPosition = false;
}

glm::vec2 ScrollRect::ContentPosition() const {
  const RectTransform* c = _content.Get();
  return c ? c->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* c = _content.Get();
  if (!c) return;
  // Only the axes this view scrolls along move.
  const glm::vec2 now = c->AnchoredPosition();
  if (!_horizontal) position.x = now.x;
  if (!_vertical) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::AddBeginDragListener(std::function<void(const PointerEventData&)> listener) {
  // An empty std::function throws when called, so it is not stored.
  if (listener) _beginDragListeners.push_back(std::move(listener));
}
void ScrollRect::AddEndDragListener(std::function<void(const PointerEventData&)> listener) {
  if (listener) _endDragListeners.push_back(std::move(listener));
}
void ScrollRect::RemoveAllListeners() {
  _beginDragListeners.clear();
  _endDragListeners.clear();
}

// Both rectangles are expressed in the view's own space, with the content's corners taken through
// the world, so a scaled content is measured at its visible size.
ScrollRect::Bounds ScrollRect::CurrentBounds() const {
  Bounds b;
  const RectTransform* view = Viewport();
  const RectTransform* content = _content.Get();
  if (!view || !content) return b;
  b.view = view->Rect();
  glm::vec3 corners[4];
  content->GetWorldCorners(corners);
  glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (const glm::vec3& c : corners) {
    const glm::vec2 p(view->GetNode()->InverseTransformPoint(c));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  b.content = UIRect::FromMinMax(lo, hi);
  // Content smaller than the view counts as the view's size, kept where its pivot puts it, so a
  // short list rests at its top instead of wandering between the ends.
  const glm::vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = b.view.size[axis] - b.content.size[axis];
    if (excess > 0) {
      // For a view 300 high and content 100 high with its pivot at the top (1), the excess is 200:
      // min drops by 200 and the size becomes 300, leaving the top edge where it was.
      b.content.min[axis] -= excess * pivot[axis];
      b.content.size[axis] = b.view.size[axis];
    }
  }
  return b;
}

// Answers how far the content must shift to cover the view again if it first moved by delta; zero
// on an axis means it is within limits or locked. With a view from 0 to 300 and content from -100
// to 400, a delta of 150 puts the start at 50, so the offset is -50.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (_movementType == MovementType::Unrestricted || !_content) return offset;
  const Bounds b = CurrentBounds();
  const bool axes[2] = {_horizontal, _vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    const float lo = b.content.min[axis] + delta[axis];
    const float hi = b.content.Max()[axis] + delta[axis];
    const float minOffset = b.view.min[axis] - lo;  // negative: the content's start is inside the view
    const float maxOffset = b.view.Max()[axis] - hi;
    // The tolerance keeps rounding noise from starting the spring. One branch is enough because
    // CurrentBounds makes the content at least as large as the view, so it cannot leave a gap at
    // both ends.
    if (minOffset < -0.001f)
      offset[axis] = minOffset;
    else if (maxOffset > 0.001f)
      offset[axis] = maxOffset;
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0.0f;
  // Resistance grows with the pull, and the result approaches viewSize without reaching it. A
  // stretch of 100 in a view of 300 shows as about 46. The sign of the stretch is kept.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  const RectTransform* view = Viewport();
  if (!view || !_content) return;
  // From the press, not from where the drag threshold was crossed: the content stays under the
  // finger instead of lagging it by the threshold.
  _pointerStartLocal = glm::vec2(0.0f);
  view->ScreenPointToLocalPoint(eventData.pressPosition, _pointerStartLocal);
  _contentStartPosition = _content->AnchoredPosition();
  _dragging = true;
  // Iterates over a copy, so a listener may add or remove listeners during the call.
  const auto listeners = _beginDragListeners;
  for (const auto& l : listeners) l(eventData);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging) return;
  const RectTransform* view = Viewport();
  RectTransform* content = _content.Get();
  if (!view || !content) return;
  glm::vec2 local;
  if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
  glm::vec2 position = _contentStartPosition + (local - _pointerStartLocal);
  // The bounds describe where the content is now, so the proposed position is passed as a
  // difference from that.
  const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (_movementType == MovementType::Elastic) {
    const glm::vec2 viewSize = view->Rect().size;
    // The full offset has already put the content back at its edge; this gives a part of it back
    // as stretch. Pulled 100 too far in a view of 300, it goes back by 100 and then out again by
    // about 46. Clamped movement stays at the edge.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  const bool wasDragging = _dragging;
  // Cleared before the listeners run, so they see the drag as finished. The velocity is left for
  // LateUpdate to coast on.
  _dragging = false;
  if (!wasDragging) return;
  const auto listeners = _endDragListeners;
  for (const auto& l : listeners) l(eventData);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = _content.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  const glm::vec2 current = content->AnchoredPosition();
  if (!_dragging && dt > 0 && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
    glm::vec2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
      if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = _velocity[axis];
        // The spring starts from the coasting speed, so a throw past the edge runs smoothly into
        // the return.
        position[axis] = SmoothDamp(current[axis], current[axis] + offset[axis], speed, _elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        _velocity[axis] = speed;
      } else if (_inertia) {
        // The rate is the share of speed left after one second, and the power makes that
        // independent of frame rate: at 0.25, half a second leaves half the speed.
        _velocity[axis] *= std::pow(_decelerationRate, dt);
        // Decay alone would not reach zero, so slow movement is cut off.
        if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0.0f;
      }
    }
    if (!_horizontal) _velocity.x = 0.0f;
    if (!_vertical) _velocity.y = 0.0f;
    // Clamps after the move, passing the whole step so that the correction fits the new position.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - current);
    SetContentPosition(position);
  }
  const glm::vec2 now = content->AnchoredPosition();
  if (_dragging && _inertia && dt > 0 && _hasPrevPosition) {
    // Follow the finger's speed smoothly, so one jittery frame does not decide the throw.
    const glm::vec2 velocity = (now - _prevPosition) / dt;
    // A frame of 0.02 s closes a fifth of the gap: from rest, a finger moving at 500 gives 100
    // after one frame. The cap stops frames longer than 0.1 s from overshooting the measured
    // speed.
    _velocity = _velocity + (velocity - _velocity) * std::min(1.0f, dt * 10.0f);
  }
  // Recorded outside drags as well, so the first frame of a drag already has a position to compare
  // with.
  _prevPosition = now;
  _hasPrevPosition = true;
}

}  // namespace Platform::UI
