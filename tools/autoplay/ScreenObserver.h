#pragma once
// The bot's eyes for the screens around the fights: which one is up (an ad panel and the review
// dialog above all else, then the in-game scene's result screens) and where on the screen its
// buttons are, read from their rectangles as a player sees them. It also reads what the stage score
// card needs from the play data.
#include "platform/core/Ref.h"
#include "tools/autoplay/ScreenPlanner.h"
#include "tools/autoplay/ShopErrand.h"
#include "tools/autoplay/StageTracker.h"

namespace Project {
class IngameScene;
}

namespace Autoplay {

class ScreenObserver {
 public:
  void Observe(double time, ScreenObservation& out, StageSnapshot& stage);
  ShopErrands& Shop() { return _shop; }
  const ShopObservation& LastShop() const { return _shopSeen; }

 private:
  void SeeScene(const Project::IngameScene& scene, ScreenObservation& out) const;

  Platform::Ref<Project::IngameScene> _scene;
  ScreenKind _lastKind = ScreenKind::None;
  int _showing = 0;
  ShopErrands _shop;
  ShopObservation _shopSeen;
};

}  // namespace Autoplay
