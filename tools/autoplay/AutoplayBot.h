#pragma once
// The autoplay bot: a finger that plays the game. Each frame, before the game reads its input, it
// looks at the screen (BotObserver), decides where its finger goes (BotPlanner) and feeds that as
// pointer events, the only way it touches the game. Between the fights it answers the screens
// (ScreenObserver, ScreenPlanner) with taps. It reports every section it fights and every stage.
#include <cstdint>
#include <functional>

#include "platform/input/Input.h"
#include "tools/autoplay/BotObservation.h"
#include "tools/autoplay/BotObserver.h"
#include "tools/autoplay/BotPlanner.h"
#include "tools/autoplay/ScreenObserver.h"
#include "tools/autoplay/ScreenPlanner.h"
#include "tools/autoplay/SectionTracker.h"
#include "tools/autoplay/StageTracker.h"

namespace Autoplay {

class AutoplayBot : public Platform::InputSource {
 public:
  // The bot's finger: the first touch, as a player's finger would be.
  static constexpr int FINGER_ID = 0;

  AutoplayBot(const BotSkill& skill, uint32_t seed, const ScreenPolicy& policy = {});

  // A source that feeds input beside the bot (a recording's touches), polled first.
  void SetCompanion(Platform::InputSource* source) { _companion = source; }
  void SetReportSink(std::function<void(const SectionReport&)> sink) { _sink = std::move(sink); }
  void SetStageReportSink(std::function<void(const StageReport&)> sink) { _stageSink = std::move(sink); }
  // One line per purchase in the shop.
  void SetShopReportSink(std::function<void(const std::string&)> sink) {
    _screenObserver.Shop().SetReportSink(std::move(sink));
  }
  const ShopObservation& LastShop() const { return _screenObserver.LastShop(); }

  void Poll(long long frame, double time) override;

  const BotPlanner& Planner() const { return _planner; }
  const BotObservation& LastObservation() const { return _observation; }
  const FingerCommand& LastCommand() const { return _command; }
  const ScreenPlanner& Screens() const { return _screenPlanner; }
  const ScreenObservation& LastScreen() const { return _screen; }

 private:
  BotObserver _observer;
  BotPlanner _planner;
  SectionTracker _tracker;
  BotObservation _observation;
  SectionSnapshot _snapshot;
  FingerCommand _command;
  Platform::InputSource* _companion = nullptr;
  std::function<void(const SectionReport&)> _sink;
  ScreenObserver _screenObserver;
  ScreenPlanner _screenPlanner;
  StageTracker _stageTracker;
  ScreenObservation _screen;
  StageSnapshot _stageSnapshot;
  std::function<void(const StageReport&)> _stageSink;
};

}  // namespace Autoplay
