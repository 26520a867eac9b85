/*
 * Turns a clip's JSON into lists of keys and samples them at a given time. Read drives ReadClip,
 * which passes each track to ReadTrack and each channel's keys to ReadKeys, with problems reported
 * at the value that caused them. Both Sample methods look up their keys through Segment, which
 * relies on what ReadKeys sets up: ascending times with exactly one value per time.
 */
#include "platform/render/animation/AnimationClip.h"

#include <fmt/format.h>
#include <algorithm>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/MathUtil.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {

// The index of the last key at or before t (keys are ascending), and the blend towards the next.
template <class Keys>
size_t Segment(const Keys& k, float t, float& blend) {
  // Needs at least one key. Times outside the keys hold the first or last one with no blend. With
  // keys at 0, 0.5 and 1, t = 0.625 finds 1 as the first later key, so i = 1 and blend = 0.125 /
  // 0.5 = 0.25.
  blend = 0.0f;
  if (t <= k.times.front()) return 0;
  if (t >= k.times.back()) return k.times.size() - 1;
  const auto it = std::upper_bound(k.times.begin(), k.times.end(), t);
  const size_t i = static_cast<size_t>(it - k.times.begin()) - 1;
  const float span = k.times[i + 1] - k.times[i];
  // Keys almost on top of each other would make this division blow up, so they give no blend.
  blend = span > 1e-6f ? (t - k.times[i]) / span : 0.0f;
  return i;
}

// Reads [[t, x, y, z], ...] (or [t, s] when allowScalar) into times and values; false once a key is
// wrong (and reported).
bool ReadKeys(const FieldValue& list, bool allowScalar, std::vector<float>& times, std::vector<glm::vec3>& values) {
  if (!list.IsArray()) return list.Expected("a list of keys [t, x, y, z]"), false;
  for (size_t i = 0; i < list.Size(); ++i) {
    const FieldValue k = list.Item(i, "key");
    const bool scalar = allowScalar && k.IsArray() && k.Size() == 2;
    if (!k.IsArray() || (k.Size() != 4 && !scalar))
      return k.Expected(allowScalar ? "[t, x, y, z] or [t, s]" : "[t, x, y, z]"), false;
    float n[4] = {0, 0, 0, 0};
    for (size_t c = 0; c < k.Size(); ++c)
      if (!k.Item(c, "number").Get(n[c])) return false;
    if (n[0] < 0.0f) return k.Complain("has a negative time"), false;
    // Equal times pass: two keys at one time make the channel jump there.
    if (!times.empty() && n[0] < times.back()) return k.Complain("comes before the key ahead of it"), false;
    times.push_back(n[0]);
    // A [t, s] key spreads s over all three axes.
    values.push_back(scalar ? glm::vec3(n[1]) : glm::vec3(n[1], n[2], n[3]));
  }
  return true;
}

void ReadTrack(FieldReader& t, AnimationTrack& track) {
  t.Read("path", track.path);
  if (FieldValue keys = t.Value("position")) ReadKeys(keys, false, track.position.times, track.position.values);
  if (FieldValue keys = t.Value("scale")) ReadKeys(keys, true, track.scale.times, track.scale.values);
  if (FieldValue keys = t.Value("rotation")) {
    // Keys come as Euler degrees but are sampled as quaternions. ReadKeys adds a time and a value
    // together, so the two lists match in length even if it stops early.
    std::vector<glm::vec3> euler;
    ReadKeys(keys, false, track.rotation.times, euler);
    for (const glm::vec3& e : euler) track.rotation.values.push_back(Math::Euler(e));
  }
}

void ReadClip(FieldReader& f, AnimationClip& clip) {
  f.Read("name", clip.name);
  const bool lengthGiven = f.Read("length", clip.length, AtLeast(0.0f));
  f.Read("loop", clip.loop);
  float lastTime = 0.0f;
  f.ReadObjects("tracks", "track", [&](FieldReader& t, size_t) {
    AnimationTrack track;
    ReadTrack(t, track);
    for (const auto* times : {&track.position.times, &track.rotation.times, &track.scale.times})
      if (!times->empty()) lastTime = std::max(lastTime, times->back());
    clip.tracks.push_back(std::move(track));
  });
  f.ReadObjects("events", "event", [&](FieldReader& e, size_t) {
    AnimationEventKey key;
    if (!e.Has("time") || !e.Has("name"))
      return e.Object().Complain("needs a \"time\" (seconds from 0) and a \"name\"");
    e.Read("time", key.time, AtLeast(0.0f));
    e.Read("name", key.name);
    lastTime = std::max(lastTime, key.time);
    clip.events.push_back(std::move(key));
  });
  // With the last key at 0.8 and an event at 1.0, the length becomes 1.0.
  if (!lengthGiven) clip.length = lastTime;
  // Playback stops or wraps at the length, so a later event could not fire.
  for (const auto& e : clip.events)
    if (e.time > clip.length)
      return f.Object().Complain(
          fmt::format("has event '{}' at {} s, past the clip's length of {} s", e.name, e.time, clip.length));
  // The player stops scanning at the first event that is too late, so the order matters. A stable
  // sort keeps events of equal time as written.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
}

}  // namespace

glm::vec3 AnimationVec3Keys::Sample(float t) const {
  float blend;
  const size_t i = Segment(*this, t, blend);
  // Returning here also keeps values[i + 1] from being read past the end when i is the last key.
  if (blend <= 0.0f) return values[i];
  return glm::mix(values[i], values[i + 1], blend);
}

glm::quat AnimationQuatKeys::Sample(float t) const {
  float blend;
  const size_t i = Segment(*this, t, blend);
  if (blend <= 0.0f) return values[i];
  return Math::Slerp(values[i], values[i + 1], blend);
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const FieldValue& v, std::string_view defaultName) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::string(defaultName);
  const bool ok = v.ReadObject([&](FieldReader& f) { ReadClip(f, *clip); }, "a clip");
  return ok ? clip : nullptr;
}

}  // namespace Platform
