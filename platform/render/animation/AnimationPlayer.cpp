/*
 * Plays clips on a tree of nodes. Bind resolves track paths to a shared list of targets, Play
 * chooses the clip and an optional fade, and each Advance moves time on, collects the events
 * passed and writes the blended pose. Clips refer to targets by index, and the pose buffers run
 * parallel to that list, so all of them are rebuilt together in Bind.
 */
#include "platform/render/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"

namespace Platform {

void AnimationPlayer::Unbind() {
  _clips.clear();
  _trackTargets.clear();
  _targets.clear();
  _pose.clear();
  _fadePose.clear();
  _current = _previous = Playback{};
  _finished = true;
  // The events point at names inside the clips, so they must not outlast them.
  _events.clear();
}

void AnimationPlayer::Bind(Node* root, std::vector<NamedAnimationClip> clips, std::string_view owner) {
  Unbind();
  _clips = std::move(clips);
  // Shared by all the clips, so a path missing from several of them is warned about once.
  std::vector<std::string> missing;
  for (const NamedAnimationClip& named : _clips) {
    std::vector<int>& map = _trackTargets.emplace_back();
    for (const AnimationTrack& track : named.clip->tracks) {
      Node* node = (track.path.empty() || track.path == ".") ? root : root->Find(track.path);
      if (!node) {
        if (std::find(missing.begin(), missing.end(), track.path) == missing.end()) {
          missing.push_back(track.path);
          Log::Warningf("Animation clip '{}' of '{}' animates '{}', which is not under it; that track is skipped.",
                        named.name, owner, track.path);
        }
        // The placeholder keeps the map in step with the clip's tracks.
        map.push_back(-1);
        continue;
      }
      // Tracks of different clips that reach the same node share one target, and so one rest pose.
      auto it = std::find_if(_targets.begin(), _targets.end(), [node](const Target& t) { return t.node == node; });
      if (it == _targets.end()) {
        Target t;
        t.node = node;
        t.restPosition = node->LocalPosition();
        t.restRotation = node->LocalRotation();
        t.restScale = node->LocalScale();
        _targets.push_back(t);
        it = _targets.end() - 1;
      }
      // A channel keyed by any clip is written during all of them, so a clip that lacks it brings
      // the node back to rest instead of leaving the last clip's value.
      it->position = it->position || !track.position.Empty();
      it->rotation = it->rotation || !track.rotation.Empty();
      it->scale = it->scale || !track.scale.Empty();
      map.push_back(static_cast<int>(it - _targets.begin()));
    }
  }
  _pose.resize(_targets.size());
  _fadePose.resize(_targets.size());
  _events.reserve(MAX_EVENTS_PER_STEP);
}

int AnimationPlayer::FindClip(std::string_view name) const {
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimationPlayer::Play(int clip, float fadeDuration, float startTime) {
  if (clip >= ClipCount()) clip = -1;
  // Only two clips blend at once: a Play during a fade makes the current clip the one to fade from
  // and drops the older one. With nothing to fade from or to, the change is a cut.
  if (fadeDuration > 0.0f && _current.clip >= 0 && clip >= 0) {
    _previous = _current;
    _fadeDuration = fadeDuration;
    _fadeTime = 0.0f;
  } else {
    _previous = Playback{};
  }
  _current.clip = clip;
  _current.time = 0.0f;
  if (clip >= 0) {
    const AnimationClip& c = *_clips[static_cast<size_t>(clip)].clip;
    _current.time = std::clamp(startTime, 0.0f, c.length);
  }
  _finished = clip < 0;
}

void AnimationPlayer::Stop() {
  _current = _previous = Playback{};
  _finished = true;
}

float AnimationPlayer::NormalizedTime() const {
  if (_current.clip < 0) return 1.0f;
  const float len = _clips[static_cast<size_t>(_current.clip)].clip->length;
  return len > 0.0f ? _current.time / len : 1.0f;
}

// Covers from up to to, with to itself only if inclusiveEnd. An event at 0.4 is left out of a step
// from 0.2 to 0.4 and taken by the next one, which starts at 0.4, so it fires once.
void AnimationPlayer::QueueEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd) {
  for (const AnimationEventKey& e : clip.events) {
    if (e.time < from) continue;
    if (e.time > to || (e.time == to && !inclusiveEnd)) break;  // events are in ascending time
    if (_events.size() < MAX_EVENTS_PER_STEP) _events.push_back(&e.name);
  }
}

// The outgoing clip keeps moving while it fades, but its events are not queued.
void AnimationPlayer::AdvancePrevious(float dt) {
  if (_previous.clip < 0) return;
  _fadeTime += dt;
  if (_fadeTime >= _fadeDuration) {
    _previous = Playback{};
    return;
  }
  const AnimationClip& c = *_clips[static_cast<size_t>(_previous.clip)].clip;
  _previous.time += dt;
  if (c.length <= 0.0f)
    _previous.time = 0.0f;
  else if (c.loop)
    _previous.time = std::fmod(_previous.time, c.length);
  else
    _previous.time = std::min(_previous.time, c.length);
}

void AnimationPlayer::Advance(float dt) {
  _events.clear();
  if (_current.clip < 0) return;
  // Written this way round so that NaN also becomes 0.
  if (!(dt > 0.0f)) dt = 0.0f;
  const AnimationClip& clip = *_clips[static_cast<size_t>(_current.clip)].clip;
  const float len = clip.length;
  if (!_finished && dt > 0.0f) {
    if (len <= 0.0f) {
      // A pose, not a motion, even when marked looping: its events (all at time 0) fire once, when it
      // is first stepped.
      QueueEvents(clip, 0.0f, 0.0f, true);
      _finished = true;
    } else if (clip.loop) {
      // With a length of 1, a time of 0.75 and a dt of 0.5, the first pass queues events from 0.75
      // to 1 and leaves 0.25, which the second pass plays from 0. Landing exactly on the end wraps
      // to 0, and an event at 0 waits for the next step.
      float from = _current.time;
      float remaining = dt;
      for (int pass = 0;; ++pass) {
        const float to = from + remaining;
        if (to < len) {
          QueueEvents(clip, from, to, false);
          _current.time = to;
          break;
        }
        QueueEvents(clip, from, len, true);
        remaining = to - len;
        from = 0.0f;
        if (pass + 1 >= MAX_LOOPS_PER_STEP) {
          _current.time = std::fmod(remaining, len);
          break;
        }
      }
    } else {
      const float to = _current.time + dt;
      if (to >= len) {
        // No later step will cover the end, so it is included here.
        QueueEvents(clip, _current.time, len, true);
        _current.time = len;
        _finished = true;
      } else {
        QueueEvents(clip, _current.time, to, false);
        _current.time = to;
      }
    }
  }
  // Outside the test above, so a fade goes on after a once clip has finished, and a dt of 0 still
  // writes the pose.
  AdvancePrevious(dt);
  WritePose();
}

void AnimationPlayer::SamplePose(const Playback& playback, std::vector<Pose>& out) const {
  // Starting from rest gives channels this clip does not key a defined value to blend with.
  for (size_t i = 0; i < _targets.size(); ++i)
    out[i] = {_targets[i].restPosition, _targets[i].restRotation, _targets[i].restScale};
  const AnimationClip& clip = *_clips[static_cast<size_t>(playback.clip)].clip;
  const std::vector<int>& map = _trackTargets[static_cast<size_t>(playback.clip)];
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    if (map[k] < 0) continue;
    const AnimationTrack& track = clip.tracks[k];
    Pose& p = out[static_cast<size_t>(map[k])];
    if (!track.position.Empty()) p.position = track.position.Sample(playback.time);
    if (!track.rotation.Empty()) p.rotation = track.rotation.Sample(playback.time);
    if (!track.scale.Empty()) p.scale = track.scale.Sample(playback.time);
  }
}

void AnimationPlayer::WritePose() {
  if (_targets.empty()) return;
  SamplePose(_current, _pose);
  if (_previous.clip >= 0) {
    SamplePose(_previous, _fadePose);
    // w is the new clip's share: 0.05 s into a 0.2 s fade it is 0.25, leaving three quarters to
    // the old pose.
    const float w = _fadeDuration > 0.0f ? Math::Clamp01(_fadeTime / _fadeDuration) : 1.0f;
    for (size_t i = 0; i < _pose.size(); ++i) {
      _pose[i].position = glm::mix(_fadePose[i].position, _pose[i].position, w);
      _pose[i].rotation = Math::Slerp(_fadePose[i].rotation, _pose[i].rotation, w);
      _pose[i].scale = glm::mix(_fadePose[i].scale, _pose[i].scale, w);
    }
  }
  for (size_t i = 0; i < _targets.size(); ++i) {
    // A bound node may have been destroyed since Bind.
    Node* n = _targets[i].node.Get();
    if (!n) continue;
    // Channels that no clip keys are left alone, so other code can move them.
    if (_targets[i].position) n->SetLocalPosition(_pose[i].position);
    if (_targets[i].rotation) n->SetLocalRotation(_pose[i].rotation);
    if (_targets[i].scale) n->SetLocalScale(_pose[i].scale);
  }
}

}  // namespace Platform
