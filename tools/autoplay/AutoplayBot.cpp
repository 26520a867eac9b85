#include "tools/autoplay/AutoplayBot.h"

namespace Autoplay {

// The screens draw from a generator of their own: a choice there never shifts the fight's draws.
AutoplayBot::AutoplayBot(const BotSkill& skill, uint32_t seed, const ScreenPolicy& policy)
    : _planner(skill, seed), _screenPlanner(policy, seed ^ 0x5c2e3a1du) {
  // Room for a crowded section, made once.
  _observation.weapons.reserve(BotObserver::WEAPON_BUFFER);
  _observation.enemies.reserve(64);
  _observation.hostages.reserve(16);
  _screenObserver.Shop().Seed(seed ^ 0x7a3d91c5u);
  _screenObserver.Shop().SetPolicy(policy.shops, policy.shopVideoChance);
}

void AutoplayBot::Poll(long long frame, double time) {
  if (_companion) _companion->Poll(frame, time);
  _observer.Observe(time, _observation, _snapshot);
  _screenObserver.Observe(time, _screen, _stageSnapshot);
  // A screen takes the finger once the fight has lifted it, and gives it back lifted.
  const bool screenUp = _screen.kind != ScreenKind::None && !_planner.FingerDown();
  _command = _screenPlanner.FingerDown() || screenUp ? _screenPlanner.Plan(_screen) : _planner.Plan(_observation);
  using Action = FingerCommand::Action;
  switch (_command.action) {
    case Action::None: break;
    case Action::Down:
      Platform::Input::FeedPointer(FINGER_ID, Platform::Input::PointerAction::Down, _command.position);
      break;
    case Action::Move:
      Platform::Input::FeedPointer(FINGER_ID, Platform::Input::PointerAction::Move, _command.position);
      break;
    case Action::Up:
      Platform::Input::FeedPointer(FINGER_ID, Platform::Input::PointerAction::Up, _command.position);
      break;
  }
  if (auto report = _tracker.Update(_snapshot, time)) {
    _stageTracker.Note(*report);
    if (_sink) _sink(*report);
  }
  if (auto report = _stageTracker.Update(_stageSnapshot, time); report && _stageSink) _stageSink(*report);
}

}  // namespace Autoplay
