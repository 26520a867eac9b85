#pragma once
// Plays named clips directly, with no state graph: the pop-in of a balloon, a bobbing pick-up, a UI
// flourish. Playing a clip replaces the one playing (with an optional cross-fade); a once clip stops
// at its end and holds its last pose. With playAutomatically the default clip starts each time the
// node is switched on, which is what pooled effects need.
//
//   {"type": "SimpleAnimation", "clip": "Bob", "playAutomatically": true, "speed": 1,
//    "clips": [{"name": "Bob", "length": 1, "loop": true, "tracks": [...]}]}
// "clip" defaults to the first clip. Events go to AnimationEventReceiver components as for Animator.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/animation/AnimationPlayer.h"

namespace Platform {

class SimpleAnimation : public Component {
 public:
  std::string_view TypeName() const override { return "SimpleAnimation"; }
  int ExecutionOrder() const override { return -1000; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  // Replaces the clips (code-built animations); the first is the default unless named.
  void SetClips(std::vector<NamedAnimationClip> clips, std::string defaultClip = {});

  // False (and nothing changes) when there is no such clip.
  bool Play();
  bool Play(std::string_view clip);
  bool CrossFade(std::string_view clip, float fade);
  void Stop();
  bool IsPlaying() const { return _playing; }
  bool IsPlaying(std::string_view clip) const;
  bool HasClip(std::string_view clip) const { return _player.FindClip(clip) >= 0; }
  float NormalizedTime() const { return _player.NormalizedTime(); }

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }
  bool PlayAutomatically() const { return _playAutomatically; }
  void SetPlayAutomatically(bool v) { _playAutomatically = v; }

  void Tick(float dt);

 private:
  void Build();

  std::vector<AnimationClipSource> _sources;
  std::vector<NamedAnimationClip> _codeClips;
  bool _fromCode = false;
  std::string _defaultClip;
  bool _playAutomatically = true;
  float _speed = 1.0f;
  bool _built = false;
  bool _playing = false;
  AnimationPlayer _player;
};

}  // namespace Platform
