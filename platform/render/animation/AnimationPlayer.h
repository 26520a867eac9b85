#pragma once
// The playback engine shared by Animator and SimpleAnimation: a set of clips bound once to the nodes
// they animate, the clip playing now, the one it cross-fades from, the pose written to the nodes and
// the events passed in each step. Every buffer is sized when the clips are bound, so a step never
// allocates.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/animation/AnimationClipLibrary.h"

namespace Platform {

class Node;

class AnimationPlayer {
 public:
  // A clip shorter than a frame must not spin a step forever.
  static constexpr int MAX_LOOPS_PER_STEP = 100;
  static constexpr size_t MAX_EVENTS_PER_STEP = 64;

  // Resolves the track paths of every clip under root. A path that is not there is one warning
  // naming owner, the clip and the path; that track is skipped. Channels a clip does not key stay at
  // the pose the node had when bound.
  void Bind(Node* root, std::vector<NamedAnimationClip> clips, std::string_view owner);
  void Unbind();

  int ClipCount() const { return static_cast<int>(_clips.size()); }
  int FindClip(std::string_view name) const;
  const NamedAnimationClip& Clip(int index) const { return _clips[static_cast<size_t>(index)]; }

  // Starts clip (an index; -1 plays nothing) from startTime, cross-fading from the current pose over
  // fadeDuration seconds of playback time.
  void Play(int clip, float fadeDuration = 0.0f, float startTime = 0.0f);
  void Stop();

  int CurrentClip() const { return _current.clip; }
  float CurrentTime() const { return _current.time; }
  // 0..1 through a once clip, the fraction of the current pass through a looping one.
  float NormalizedTime() const;
  bool IsFading() const { return _previous.clip >= 0; }
  // A once clip has reached its end (or there is nothing to play).
  bool Finished() const { return _finished; }

  // Moves playback on by dt seconds (speed already applied; dt < 0 counts as 0), writes the pose and
  // records the events passed, each once per pass through its time.
  void Advance(float dt);
  const std::vector<const std::string*>& Events() const { return _events; }

 private:
  struct Target {
    Ref<Node> node;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1, 0, 0, 0};
    glm::vec3 restScale{1.0f};
    bool position = false, rotation = false, scale = false;  // keyed by some clip
  };
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  struct Playback {
    int clip = -1;
    float time = 0.0f;
  };

  void SamplePose(const Playback& playback, std::vector<Pose>& out) const;
  void AdvancePrevious(float dt);
  void QueueEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd);
  void WritePose();

  std::vector<NamedAnimationClip> _clips;
  std::vector<std::vector<int>> _trackTargets;  // per clip, per track: index into _targets or -1
  std::vector<Target> _targets;
  std::vector<Pose> _pose, _fadePose;
  Playback _current, _previous;
  float _fadeDuration = 0.0f;
  float _fadeTime = 0.0f;
  bool _finished = true;
  std::vector<const std::string*> _events;
};

}  // namespace Platform
