#pragma once
// The autoplay bot: a finger that plays the game. Each frame, before the game reads its input, it
// looks at the screen (BotObserver), decides where its finger goes (BotPlanner) and feeds that as
// pointer events, the only way it touches the game. It reports every section it fights.
#include <cstdint>
#include <functional>

#include "platform/input/Input.h"
#include "tools/autoplay/BotObservation.h"
#include "tools/autoplay/BotObserver.h"
#include "tools/autoplay/BotPlanner.h"
#include "tools/autoplay/SectionTracker.h"

namespace Autoplay {

class AutoplayBot : public Platform::InputSource {
 public:
  // The bot's finger: the first touch, as a player's finger would be.
  static constexpr int FINGER_ID = 0;

  AutoplayBot(const BotSkill& skill, uint32_t seed);

  // A source that feeds input beside the bot (a recording's touches), polled first.
  void SetCompanion(Platform::InputSource* source) { _companion = source; }
  void SetReportSink(std::function<void(const SectionReport&)> sink) { _sink = std::move(sink); }

  void Poll(long long frame, double time) override;

  const BotPlanner& Planner() const { return _planner; }
  const BotObservation& LastObservation() const { return _observation; }
  const FingerCommand& LastCommand() const { return _command; }

 private:
  BotObserver _observer;
  BotPlanner _planner;
  SectionTracker _tracker;
  BotObservation _observation;
  SectionSnapshot _snapshot;
  FingerCommand _command;
  Platform::InputSource* _companion = nullptr;
  std::function<void(const SectionReport&)> _sink;
};

}  // namespace Autoplay
