/*
 * Poses a node from keyframe tracks laid over a captured rest pose. Play and Sample capture that
 * pose, Update moves the clock and samples again, and Stop writes the rest pose back. The _applied
 * flag ties them together: while it is set the rest values stay frozen, so replaying or sampling
 * again does not take the clip's own pose for the rest. A track without keys leaves its property
 * alone. Evaluation needs keys in time order; ReadKeys sorts them, while keys given to the setters
 * must come sorted.
 */
#include "platform/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {
namespace {

// Keys as [time, v] or [time, x, y] of finite numbers, sorted by time. Anything else is a content error.
void ReadKeys(FieldReader& fields, std::string_view key, std::vector<UIAnimation::Key>& out, bool twoValues) {
  const FieldValue list = fields.Value(key);
  if (!list) return;
  if (!list.IsArray()) return list.Expected("a list of keys [time, value...]");
  // Keys gather in a local list, so an error halfway through leaves the old track whole.
  std::vector<UIAnimation::Key> keys;
  for (size_t i = 0; i < list.Size(); ++i) {
    const FieldValue k = list.Item(i, "key");
    if (!k.IsArray() || !(k.Size() == 2 || (twoValues && k.Size() == 3)))
      return k.Expected(twoValues ? "[time, value] or [time, x, y]" : "[time, value]");
    UIAnimation::Key entry;
    if (!k.Item(0).Named("time").Get(entry.time) || !k.Item(1).Named("value").Get(entry.value.x)) return;
    // A single value fills both axes: the scale key [0.3, 1.1] grows x and y alike, while a third
    // item replaces y alone.
    entry.value.y = entry.value.x;
    if (k.Size() == 3 && !k.Item(2).Named("y").Get(entry.value.y)) return;
    keys.push_back(entry);
  }
  // Stable, so keys sharing a time keep their authored order and can make a jump: between earlier
  // and later keys, [0.5, 1] followed by [0.5, 0] gives 0 from 0.5 on.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  out = std::move(keys);
}

}  // namespace

void UIAnimation::ReadFields(FieldReader& fields) {
  fields.Read("duration", _duration);
  fields.Read("loop", _loop);
  fields.Read("playOnEnable", _playOnEnable);
  fields.Read("unscaledTime", _unscaledTime);
  fields.Read("smooth", _smooth);
  ReadKeys(fields, "scale", _scale, true);
  ReadKeys(fields, "alpha", _alpha, false);
  ReadKeys(fields, "position", _position, true);
  ReadKeys(fields, "rotation", _rotation, false);
}

void UIAnimation::Awake() {
  if (!_alpha.empty() && !GetNode()->GetComponent<CanvasGroup>()) GetNode()->AddComponent<CanvasGroup>();
}

void UIAnimation::SetAlphaKeys(std::vector<Key> keys) {
  _alpha = std::move(keys);
  // The setter may run before there is a node; adding the group is then left to Awake.
  if (!_alpha.empty() && GetNode() && !GetNode()->GetComponent<CanvasGroup>()) GetNode()->AddComponent<CanvasGroup>();
}

void UIAnimation::OnEnable() {
  if (_playOnEnable) Play();
}

// Going through Stop restores the pose, so the next Play captures the real rest values and not a
// half-played one.
void UIAnimation::OnDisable() { Stop(); }

float UIAnimation::Duration() const {
  // An explicit 0 counts as set. A negative duration takes the latest last key: scale ending at
  // 0.6 and alpha at 0.4 give 0.6, no keys at all give 0.
  if (_duration >= 0.0f) return _duration;
  float d = 0.0f;
  for (const auto* track : {&_scale, &_alpha, &_position, &_rotation})
    if (!track->empty()) d = std::max(d, track->back().time);
  return d;
}

void UIAnimation::CaptureRest() {
  if (_applied) return;
  Node* n = GetNode();
  _restScale = n->LocalScale();
  const RectTransform* rt = n->GetComponent<RectTransform>();
  // Sample and RestoreRest choose between anchored and local position in the same way, so the
  // value returns to where it was read.
  _restPosition = rt ? rt->AnchoredPosition() : glm::vec2(n->LocalPosition());
  _restRotation = n->LocalEulerAngles().z;
  const CanvasGroup* g = n->GetComponent<CanvasGroup>();
  _restAlpha = g ? g->Alpha() : 1.0f;
}

void UIAnimation::RestoreRest() {
  if (!_applied) return;
  _applied = false;
  Node* n = GetNode();
  // Only properties with a track are written back; changes made elsewhere to the others survive.
  if (!_scale.empty()) n->SetLocalScale(_restScale);
  if (!_position.empty()) {
    if (RectTransform* rt = n->GetComponent<RectTransform>())
      rt->SetAnchoredPosition(_restPosition);
    else
      n->SetLocalPosition({_restPosition, n->LocalPosition().z});
  }
  if (!_rotation.empty()) {
    glm::vec3 e = n->LocalEulerAngles();
    e.z = _restRotation;
    n->SetLocalEulerAngles(e);
  }
  if (!_alpha.empty())
    if (CanvasGroup* g = n->GetComponent<CanvasGroup>()) g->SetAlpha(_restAlpha);
}

void UIAnimation::Play() {
  if (!GetNode()) return;
  CaptureRest();
  _playing = true;
  _time = 0.0f;
  Sample(0.0f);
}

void UIAnimation::Stop() {
  _playing = false;
  _time = 0.0f;
  RestoreRest();
}

glm::vec2 UIAnimation::Evaluate(const std::vector<Key>& keys, float t) const {
  // Outside its keys a track holds the end value. These returns also ensure that the search below
  // finds a key with another before it. The list must not be empty, which Sample checks.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  // From 1.1 at 0.3 to 1 at 0.6, t = 0.45 gives u = 0.5 and the value 1.05. Smoothing turns u =
  // 0.25 into about 0.156 but keeps 0 and 1, so key values are still met.
  float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  if (_smooth) u = u * u * (3.0f - 2.0f * u);
  return a.value + (b.value - a.value) * u;
}

void UIAnimation::Sample(float t) {
  Node* n = GetNode();
  if (!n) return;
  CaptureRest();
  _applied = true;
  if (!_scale.empty()) {
    const glm::vec2 s = Evaluate(_scale, t);
    // Scale and alpha multiply the rest value, position and rotation add to it: a rest scale of 2
    // under a key of 1.1 shows as 2.2.
    n->SetLocalScale({_restScale.x * s.x, _restScale.y * s.y, _restScale.z});
  }
  if (!_position.empty()) {
    const glm::vec2 p = _restPosition + Evaluate(_position, t);
    if (RectTransform* rt = n->GetComponent<RectTransform>())
      rt->SetAnchoredPosition(p);
    else
      n->SetLocalPosition({p, n->LocalPosition().z});
  }
  if (!_rotation.empty()) {
    glm::vec3 e = n->LocalEulerAngles();
    e.z = _restRotation + Evaluate(_rotation, t).x;
    n->SetLocalEulerAngles(e);
  }
  if (!_alpha.empty())
    if (CanvasGroup* g = n->GetComponent<CanvasGroup>()) g->SetAlpha(_restAlpha * Evaluate(_alpha, t).x);
}

void UIAnimation::Update() {
  if (!_playing) return;
  const float duration = Duration();
  _time += _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  // A clip of no length cannot be wrapped, as fmod by zero gives NaN. It shows its pose at time 0,
  // once or, when looping, on each update.
  if (duration <= 0.0f) {
    Sample(0.0f);
    _playing = _loop;
    return;
  }
  if (_time >= duration) {
    if (_loop) {
      // The overshoot is carried over so loops keep time: 0.65 in a 0.6 second clip goes on from
      // 0.05.
      _time = std::fmod(_time, duration);
    } else {
      _time = duration;
      _playing = false;  // the last pose stays until Stop or deactivation
    }
  }
  Sample(_time);
}

}  // namespace Platform::UI
