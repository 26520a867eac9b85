/*
 * Plays one named clip at a time on the component's node through an AnimationPlayer. The clips
 * come from template fields or from code, and are bound to the node once, by Build, which runs
 * from whichever of SetClips, Awake or CrossFade first finds a node. Both Play overloads end in
 * CrossFade, which sets _playing; Tick advances the player only while that flag is set.
 */
#include "platform/render/animation/SimpleAnimation.h"

#include <fmt/format.h>

#include "platform/core/Node.h"
#include "platform/render/animation/AnimationEventReceiver.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"

namespace Platform {

void SimpleAnimation::ReadFields(FieldReader& fields) {
  AnimationClipLibrary::ReadSources(fields, "clips", _sources);
  fields.Read("clip", _defaultClip);
  fields.Read("playAutomatically", _playAutomatically);
  fields.Read("speed", _speed, AtLeast(0.0f));
  if (!_defaultClip.empty()) {
    bool found = false;
    for (const auto& s : _sources) found = found || s.Name() == _defaultClip;
    if (!found) fields.Error("clip", fmt::format("'{}' is not among the clips", _defaultClip));
  }
}

void SimpleAnimation::SetClips(std::vector<NamedAnimationClip> clips, std::string defaultClip) {
  _codeClips = std::move(clips);
  _fromCode = true;
  _defaultClip = std::move(defaultClip);
  // Stops playback, since the player's current index refers to the old clips; without a node yet,
  // Awake or CrossFade builds later.
  _playing = false;
  _built = false;
  if (GetNode()) Build();
}

void SimpleAnimation::Build() {
  _built = true;
  const std::string owner = GetNode()->PathName();
  _player.Bind(GetNode(), _fromCode ? _codeClips : AnimationClipLibrary::Resolve(_sources, owner), owner);
  if (_defaultClip.empty() && _player.ClipCount() > 0) _defaultClip = _player.Clip(0).name;
}

void SimpleAnimation::Awake() {
  if (!_built) Build();
}

void SimpleAnimation::OnEnable() {
  if (_playAutomatically) Play();
}

bool SimpleAnimation::Play() { return Play(_defaultClip); }

bool SimpleAnimation::Play(std::string_view clip) { return CrossFade(clip, 0.0f); }

bool SimpleAnimation::CrossFade(std::string_view clip, float fade) {
  if (!_built && GetNode()) Build();
  const int index = _player.FindClip(clip);
  if (index < 0) return false;
  // Fades only from a clip still playing: after Stop or a finished clip, a fade of 0.2 becomes 0
  // and the new clip starts at once.
  _player.Play(index, _playing ? fade : 0.0f);
  _playing = true;
  return true;
}

void SimpleAnimation::Stop() { _playing = false; }

bool SimpleAnimation::IsPlaying(std::string_view clip) const {
  return _playing && _player.CurrentClip() >= 0 && _player.Clip(_player.CurrentClip()).name == clip;
}

void SimpleAnimation::LateUpdate() { Tick(Time::DeltaTime()); }

void SimpleAnimation::Tick(float dt) {
  if (!_playing) return;
  _player.Advance(dt * _speed);
  // Cleared before the events go out, so a handler that calls Play is not undone by this line.
  if (_player.Finished()) _playing = false;
  Ref<SimpleAnimation> self(this);
  // A handler may destroy or disable this component, so the predicate checks both through self.
  AnimationEvents::Deliver(GetNode(), _player.Events(), [&self] { return self && self->IsActiveAndEnabled(); });
}

}  // namespace Platform
