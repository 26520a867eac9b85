#include "tools/autoplay/AutoplayBot.h"

namespace Autoplay {

AutoplayBot::AutoplayBot(const BotSkill& skill, uint32_t seed) : _planner(skill, seed) {
  // Room for a crowded section, made once.
  _observation.weapons.reserve(BotObserver::WEAPON_BUFFER);
  _observation.enemies.reserve(64);
  _observation.hostages.reserve(16);
}

void AutoplayBot::Poll(long long frame, double time) {
  if (_companion) _companion->Poll(frame, time);
  _observer.Observe(time, _observation, _snapshot);
  _command = _planner.Plan(_observation);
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
  if (auto report = _tracker.Update(_snapshot, time); report && _sink) _sink(*report);
}

}  // namespace Autoplay
