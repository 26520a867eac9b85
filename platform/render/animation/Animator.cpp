/*
 * Runs a graph of named states, each playing one clip, on top of AnimationPlayer. ReadFields or
 * Setup supplies the graph, and CompleteGraph fills in and checks its names; Build then binds the
 * clips, turns names into indices and enters the default state. SetTrigger only notes a request.
 * Tick, called from LateUpdate, takes up that request, advances the player, delivers events and
 * finally follows a finished state to its next one.
 */
#include "platform/render/animation/Animator.h"

#include <fmt/format.h>
#include <algorithm>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/animation/AnimationEventReceiver.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {

void ReadStates(FieldReader& fields, std::vector<AnimatorState>& out) {
  fields.ReadObjects("states", "state", [&](FieldReader& s, size_t) {
    AnimatorState st;
    if (!s.Has("name")) return s.Object().Complain("needs a \"name\" text");
    s.Read("name", st.name);
    s.Read("clip", st.clip);
    s.Read("next", st.next);
    s.Read("speed", st.speed, AtLeast(0.0f));
    // No lower bound here or on a trigger's fade, since Build reads a negative value as the
    // default fade.
    s.Read("exitFade", st.exitFade);
    out.push_back(std::move(st));
  });
}

void ReadTriggers(FieldReader& fields, std::vector<AnimatorTrigger>& out) {
  fields.ReadObjects("triggers", "trigger", [&](FieldReader& t, size_t) {
    AnimatorTrigger tr;
    if (!t.Has("name")) return t.Object().Complain("needs a \"name\" text");
    t.Read("name", tr.name);
    t.Read("state", tr.state);
    t.Read("fade", tr.fade);
    t.Read("from", tr.from);
    out.push_back(std::move(tr));
  });
}

// Fills in the defaults and checks that every name refers to something; "" when all is well.
std::string CompleteGraph(const std::vector<std::string>& clipNames, std::vector<AnimatorState>& states,
                          std::vector<AnimatorTrigger>& triggers, std::string& defaultState) {
  // Clips "Idle" and "Wave" with no states give two states of those names, and with no triggers
  // either, two triggers leading to them. States must come first because the triggers are made
  // from them.
  if (states.empty())
    for (const std::string& c : clipNames) states.push_back({c, c, 1.0f, {}, -1.0f});
  auto hasState = [&](const std::string& n) {
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == n; });
  };
  if (triggers.empty())
    for (const AnimatorState& s : states) triggers.push_back({s.name, s.name, -1.0f, {}});
  if (defaultState.empty() && !states.empty()) defaultState = states.front().name;
  // ReadFields picks the field to blame by the first word of these messages, so keep "default",
  // "state" and "trigger" at their start.
  if (!defaultState.empty() && !hasState(defaultState))
    return fmt::format("default state '{}' is not a state", defaultState);
  for (AnimatorState& s : states) {
    if (s.clip.empty()) s.clip = s.name;
    if (std::find(clipNames.begin(), clipNames.end(), s.clip) == clipNames.end())
      return fmt::format("state '{}' plays clip '{}', which is not among the clips", s.name, s.clip);
    if (!s.next.empty() && !hasState(s.next))
      return fmt::format("state '{}' goes on to '{}', which is not a state", s.name, s.next);
  }
  for (AnimatorTrigger& t : triggers) {
    if (t.state.empty()) t.state = t.name;
    if (!hasState(t.state)) return fmt::format("trigger '{}' leads to '{}', which is not a state", t.name, t.state);
    for (const std::string& f : t.from)
      if (!hasState(f)) return fmt::format("trigger '{}' starts from '{}', which is not a state", t.name, f);
  }
  return {};
}

}  // namespace

void Animator::ReadFields(FieldReader& fields) {
  fields.Read("speed", _speed, AtLeast(0.0f));
  fields.Read("defaultFade", _defaultFade, AtLeast(0.0f));
  fields.Read("defaultState", _defaultStateName);
  AnimationClipLibrary::ReadSources(fields, "clips", _sources);
  std::vector<AnimatorState> states;
  std::vector<AnimatorTrigger> triggers;
  const int errorsBefore = fields.Object().Log().ErrorCount();
  ReadStates(fields, states);
  ReadTriggers(fields, triggers);
  // Returning here leaves the states and triggers the animator already had.
  if (fields.Object().Log().ErrorCount() != errorsBefore) return;  // a graph with holes would only add noise
  std::vector<std::string> clipNames;
  // Names are known without loading a resource, so the graph can be checked while the template is
  // read.
  for (const AnimationClipSource& s : _sources) clipNames.push_back(s.Name());
  if (std::string e = CompleteGraph(clipNames, states, triggers, _defaultStateName); !e.empty())
    return fields.Error(e.rfind("trigger", 0) == 0   ? "triggers"
                        : e.rfind("default", 0) == 0 ? "defaultState"
                                                     : "states",
                        e);
  _states.clear();
  // The indices are placeholders until Build resolves them.
  for (auto& s : states) _states.push_back({std::move(s), -1, -1, 0.0f});
  _triggers.clear();
  for (auto& t : triggers) _triggers.push_back({std::move(t), -1, 0.0f, {}});
}

void Animator::Setup(std::vector<NamedAnimationClip> clips, std::vector<AnimatorState> states,
                     std::vector<AnimatorTrigger> triggers, std::string defaultState) {
  std::vector<std::string> clipNames;
  clipNames.reserve(clips.size());
  for (const auto& c : clips) clipNames.push_back(c.name);
  if (std::string e = CompleteGraph(clipNames, states, triggers, defaultState); !e.empty()) {
    Log::Warningf("Animator of '{}': {}; the animator is left empty.", GetNode() ? GetNode()->PathName() : "?", e);
    // Emptying everything together keeps a half-checked graph from being built.
    clips.clear();
    states.clear();
    triggers.clear();
    defaultState.clear();
  }
  _codeClips = std::move(clips);
  _fromCode = true;
  _defaultStateName = std::move(defaultState);
  _states.clear();
  for (auto& s : states) _states.push_back({std::move(s), -1, -1, 0.0f});
  _triggers.clear();
  for (auto& t : triggers) _triggers.push_back({std::move(t), -1, 0.0f, {}});
  // Without a node there is nothing to bind yet; Awake, Play or Tick builds later.
  _built = false;
  if (GetNode()) Build();
}

void Animator::Awake() {
  if (!_built) Build();
}

void Animator::Build() {
  _built = true;
  const std::string owner = GetNode()->PathName();
  // Code clips are copied, not moved, so that the animator still holds them after binding.
  std::vector<NamedAnimationClip> clips = _fromCode ? _codeClips : AnimationClipLibrary::Resolve(_sources, owner);
  _player.Bind(GetNode(), std::move(clips), owner);
  for (State& s : _states) {
    // A clip that failed to load leaves its state without one: it ends at once and moves on.
    s.clip = _player.FindClip(s.authored.clip);
    s.exitFade = s.authored.exitFade >= 0.0f ? s.authored.exitFade : _defaultFade;
  }
  _defaultState = FindState(_defaultStateName);
  for (State& s : _states) {
    const bool once = s.clip < 0 || !_player.Clip(s.clip).clip->loop;
    // A once state with no next returns to the default state, while a looping one stays put. If
    // the default state is itself a once clip with no next, it leads back to itself and so
    // repeats.
    s.next = !s.authored.next.empty() ? FindState(s.authored.next) : (once ? _defaultState : -1);
  }
  for (Trigger& t : _triggers) {
    t.state = FindState(t.authored.state);
    t.fade = t.authored.fade >= 0.0f ? t.authored.fade : _defaultFade;
    t.from.clear();
    for (const std::string& f : t.authored.from) t.from.push_back(FindState(f));
  }
  _pendingTrigger = -1;
  _currentState = -1;
  // A fade of 0 makes the first state start as a cut.
  if (_defaultState >= 0) EnterState(_defaultState, 0.0f);
}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].authored.name == name) return static_cast<int>(i);
  return -1;
}

int Animator::FindTrigger(std::string_view name) const {
  for (size_t i = 0; i < _triggers.size(); ++i)
    if (_triggers[i].authored.name == name) return static_cast<int>(i);
  return -1;
}

// There is one slot: a second trigger set before the next Tick replaces the first.
void Animator::SetTrigger(std::string_view name) {
  const int t = FindTrigger(name);
  if (t < 0) {
    // Once per name: a character asking every frame for a motion it lacks must not flood the log.
    if (std::find(_warnedTriggers.begin(), _warnedTriggers.end(), name) == _warnedTriggers.end()) {
      _warnedTriggers.emplace_back(name);
      Log::Warningf("Animator of '{}' has no trigger '{}'.", GetNode() ? GetNode()->PathName() : "?", name);
    }
    return;
  }
  _pendingTrigger = t;
}

// Clears the slot only if it holds this trigger, so another one set since then survives.
void Animator::ResetTrigger(std::string_view name) {
  if (_pendingTrigger >= 0 && _triggers[static_cast<size_t>(_pendingTrigger)].authored.name == name)
    _pendingTrigger = -1;
}

// The view points into the trigger's own name, so it must not be kept once the triggers are
// replaced.
std::string_view Animator::PendingTrigger() const {
  return _pendingTrigger >= 0 ? std::string_view(_triggers[static_cast<size_t>(_pendingTrigger)].authored.name)
                              : std::string_view();
}

std::string_view Animator::CurrentStateName() const {
  return _currentState >= 0 ? std::string_view(_states[static_cast<size_t>(_currentState)].authored.name)
                            : std::string_view();
}

// Takes effect at once and ignores any trigger's "from" list; a pending trigger stays pending. An
// unknown state returns false and leaves the current one playing.
bool Animator::Play(std::string_view state, float fade) {
  if (!_built && GetNode()) Build();
  const int s = FindState(state);
  if (s < 0) return false;
  EnterState(s, fade);
  return true;
}

void Animator::EnterState(int state, float fade) {
  _currentState = state;
  // A state whose clip failed to load passes -1 here, which leaves the player finished, so Tick
  // can move on from it.
  _player.Play(_states[static_cast<size_t>(state)].clip, fade);
}

void Animator::LateUpdate() { Tick(Time::DeltaTime()); }

void Animator::Tick(float dt) {
  if (!_built) Build();
  // Taken up before the advance, so the new state already gets this frame's time. A trigger whose
  // "from" list lacks the current state stays pending and is tried again on the next Tick.
  if (_pendingTrigger >= 0) {
    const Trigger& t = _triggers[static_cast<size_t>(_pendingTrigger)];
    if (t.from.empty() || std::find(t.from.begin(), t.from.end(), _currentState) != t.from.end()) {
      _pendingTrigger = -1;
      if (t.state >= 0) EnterState(t.state, t.fade);
    }
  }
  if (_currentState < 0) return;
  const int stepState = _currentState;
  // The speeds multiply: a dt of 0.02 with an animator speed of 1.5 and a state speed of 2
  // advances the clip by 0.06.
  _player.Advance(dt * _speed * _states[static_cast<size_t>(stepState)].authored.speed);
  // Read before delivery, because a receiver that calls Play resets the player's finished flag.
  const bool ended = _player.Finished();

  // A receiver may destroy this component, so self has to be tested before any member is used
  // again. Play does not touch the event list, so a receiver can change state in the middle of
  // delivery.
  Ref<Animator> self(this);
  AnimationEvents::Deliver(GetNode(), _player.Events(), [&self] { return self && self->IsActiveAndEnabled(); });
  if (!self || _currentState != stepState || !ended) return;  // a receiver moved us on already

  const State& s = _states[static_cast<size_t>(stepState)];
  // A state without a clip that leads back to itself would restart every frame for nothing.
  if (s.next >= 0 && !(s.next == stepState && s.clip < 0)) {
    // Time left over from the ended clip is not carried into the next state.
    EnterState(s.next, s.exitFade);
    _player.Advance(0.0f);  // this frame shows where the next state starts
  }
}

}  // namespace Platform
