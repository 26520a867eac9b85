#pragma once
// A state graph over clips: each state plays one clip; named triggers move to a state with a
// cross-fade; a state whose clip plays once moves on to its next state (the default one unless told
// otherwise) when the clip ends. Runs first in LateUpdate, so triggers set in Update take effect in
// the same frame and LateUpdate code sees this frame's pose.
//
//   {"type": "Animator", "defaultState": "Idle", "speed": 1, "defaultFade": 0.1,
//    "clips": ["Ingame/Anim/Idle", {"name": "Throw", "length": 0.8, "tracks": [...]}],
//    "states": [{"name": "Idle", "clip": "Idle"},
//               {"name": "Throw", "clip": "Throw", "speed": 1.2, "next": "Idle", "exitFade": 0.2}],
//    "triggers": [{"name": "Throw", "state": "Throw", "fade": 0.05, "from": ["Idle"]}]}
// Without "states" every clip is a state of its own name; without "triggers" every state is
// reached by a trigger of its own name from any state. The default state is the first state unless
// named.
//
// Triggers: one pending trigger at a time, so triggers set several times before the animator runs
// collapse to the last one set. A trigger waits while the current state is not among its "from"
// states, until ResetTrigger or another trigger replaces it. A trigger to the state already playing
// restarts it.
//
// Events of the playing clip go to the AnimationEventReceiver components (see that header), once
// per pass through their time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/animation/AnimationPlayer.h"

namespace Platform {

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: the state's name
  float speed = 1.0f;
  std::string next;        // empty: the default state (once clips only; a looping state never ends)
  float exitFade = -1.0f;  // < 0: the animator's defaultFade
};

struct AnimatorTrigger {
  std::string name;
  std::string state;              // empty: the trigger's name
  float fade = -1.0f;             // < 0: the animator's defaultFade
  std::vector<std::string> from;  // empty: from any state
};

class Animator : public Component {
 public:
  std::string_view TypeName() const override { return "Animator"; }
  int ExecutionOrder() const override { return -1000; }
  void ReadFields(FieldReader& fields) override;
  void Awake() override;
  void LateUpdate() override;

  // Builds the graph in code (tests, tools); replaces what the template gave. Takes effect at once.
  void Setup(std::vector<NamedAnimationClip> clips, std::vector<AnimatorState> states,
             std::vector<AnimatorTrigger> triggers, std::string defaultState = {});

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasTrigger(std::string_view name) const { return FindTrigger(name) >= 0; }
  // The trigger waiting to be taken, or "".
  std::string_view PendingTrigger() const;

  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

  // Moves to a state directly, as a trigger would.
  bool Play(std::string_view state, float fade = 0.0f);
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  float NormalizedTime() const { return _player.NormalizedTime(); }
  bool IsInTransition() const { return _player.IsFading(); }

  // Steps the animator by dt seconds of scaled time (LateUpdate does this each frame).
  void Tick(float dt);

 private:
  struct State {
    AnimatorState authored;
    int clip = -1;
    int next = -1;
    float exitFade = 0.0f;
  };
  struct Trigger {
    AnimatorTrigger authored;
    int state = -1;
    float fade = 0.0f;
    std::vector<int> from;
  };

  void Build();
  int FindState(std::string_view name) const;
  int FindTrigger(std::string_view name) const;
  void EnterState(int state, float fade);

  float _speed = 1.0f;
  float _defaultFade = 0.1f;
  std::string _defaultStateName;
  std::vector<AnimationClipSource> _sources;
  std::vector<NamedAnimationClip> _codeClips;
  bool _fromCode = false;
  std::vector<State> _states;
  std::vector<Trigger> _triggers;
  int _defaultState = -1;
  int _currentState = -1;
  int _pendingTrigger = -1;
  bool _built = false;
  AnimationPlayer _player;
  std::vector<std::string> _warnedTriggers;
};

}  // namespace Platform
