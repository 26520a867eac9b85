#include "platform/render/animation/AnimationClip.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/MathUtil.h"

namespace Platform {
namespace {

// The index of the last key at or before t (keys are ascending), and the blend towards the next.
template <class Keys>
size_t Segment(const Keys& k, float t, float& blend) {
  blend = 0.0f;
  if (t <= k.times.front()) return 0;
  if (t >= k.times.back()) return k.times.size() - 1;
  const auto it = std::upper_bound(k.times.begin(), k.times.end(), t);
  const size_t i = static_cast<size_t>(it - k.times.begin()) - 1;
  const float span = k.times[i + 1] - k.times[i];
  blend = span > 1e-6f ? (t - k.times[i]) / span : 0.0f;
  return i;
}

// Reads [[t, a, b, c], ...] (or [t, s] when allowScalar) into times and values; an empty text when
// all is well, else what is wrong.
std::string ReadKeys(const nlohmann::json& j, const std::string& where, bool allowScalar, std::vector<float>& times,
                     std::vector<glm::vec3>& values) {
  if (!j.is_array()) return where + " must be a list of keys [t, x, y, z]";
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    const bool scalar = allowScalar && k.is_array() && k.size() == 2;
    if (!k.is_array() || (k.size() != 4 && !scalar))
      return fmt::format("{} key {} must be [t, x, y, z]{}", where, i, allowScalar ? " or [t, s]" : "");
    for (const auto& n : k)
      if (!n.is_number()) return fmt::format("{} key {} holds something that is not a number", where, i);
    const float t = k[0].get<float>();
    if (t < 0.0f) return fmt::format("{} key {} has a negative time", where, i);
    if (!times.empty() && t < times.back()) return fmt::format("{} key {} comes before the key ahead of it", where, i);
    times.push_back(t);
    values.push_back(scalar ? glm::vec3(k[1].get<float>())
                            : glm::vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>()));
  }
  return {};
}

std::string ReadTrack(const nlohmann::json& tj, const std::string& where, AnimationTrack& track) {
  if (!tj.is_object()) return where + " must be an object";
  for (auto f = tj.begin(); f != tj.end(); ++f) {
    const std::string& key = f.key();
    std::string problem;
    if (key == "path") {
      if (!f->is_string()) return where + " \"path\" must be a text";
      track.path = f->get<std::string>();
    } else if (key == "position") {
      problem = ReadKeys(*f, where + " position", false, track.position.times, track.position.values);
    } else if (key == "scale") {
      problem = ReadKeys(*f, where + " scale", true, track.scale.times, track.scale.values);
    } else if (key == "rotation") {
      std::vector<glm::vec3> euler;
      problem = ReadKeys(*f, where + " rotation", false, track.rotation.times, euler);
      for (const glm::vec3& e : euler) track.rotation.values.push_back(Math::Euler(e));
    } else {
      return fmt::format("{} has no key '{}'", where, key);
    }
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string ReadClip(const nlohmann::json& j, AnimationClip& clip) {
  if (!j.is_object()) return "a clip must be a JSON object";
  bool lengthGiven = false;
  float lastTime = 0.0f;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "name") {
      if (!v.is_string()) return "\"name\" must be a text";
      clip.name = v.get<std::string>();
    } else if (key == "length") {
      if (!v.is_number() || v.get<float>() < 0.0f) return "\"length\" must be a number from 0";
      clip.length = v.get<float>();
      lengthGiven = true;
    } else if (key == "loop") {
      if (!v.is_boolean()) return "\"loop\" must be true or false";
      clip.loop = v.get<bool>();
    } else if (key == "tracks") {
      if (!v.is_array()) return "\"tracks\" must be a list";
      for (size_t i = 0; i < v.size(); ++i) {
        AnimationTrack track;
        if (std::string problem = ReadTrack(v[i], fmt::format("track {}", i), track); !problem.empty())
          return problem;
        for (const auto* times : {&track.position.times, &track.rotation.times, &track.scale.times})
          if (!times->empty()) lastTime = std::max(lastTime, times->back());
        clip.tracks.push_back(std::move(track));
      }
    } else if (key == "events") {
      if (!v.is_array()) return "\"events\" must be a list";
      for (size_t i = 0; i < v.size(); ++i) {
        const auto& ej = v[i];
        if (!ej.is_object() || ej.size() != 2 || !ej.contains("name") || !ej["name"].is_string() ||
            !ej.contains("time") || !ej["time"].is_number() || ej["time"].get<float>() < 0.0f)
          return fmt::format("event {} must be {{\"time\": seconds from 0, \"name\": text}}", i);
        clip.events.push_back({ej["time"].get<float>(), ej["name"].get<std::string>()});
        lastTime = std::max(lastTime, clip.events.back().time);
      }
    } else {
      return fmt::format("a clip has no key '{}'", key);
    }
  }
  if (!lengthGiven) clip.length = lastTime;
  for (const auto& e : clip.events)
    if (e.time > clip.length)
      return fmt::format("event '{}' at {} s lies past the clip's length of {} s", e.name, e.time, clip.length);
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
  return {};
}

}  // namespace

glm::vec3 AnimationVec3Keys::Sample(float t) const {
  float blend;
  const size_t i = Segment(*this, t, blend);
  if (blend <= 0.0f) return values[i];
  return glm::mix(values[i], values[i + 1], blend);
}

glm::quat AnimationQuatKeys::Sample(float t) const {
  float blend;
  const size_t i = Segment(*this, t, blend);
  if (blend <= 0.0f) return values[i];
  return Math::Slerp(values[i], values[i + 1], blend);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& j, std::string_view defaultName,
                                                    std::string& error) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::string(defaultName);
  error = ReadClip(j, *clip);
  return error.empty() ? clip : nullptr;
}

}  // namespace Platform
