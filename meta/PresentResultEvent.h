#pragma once
// What the present-result views tell the scene: the player's choices and the ends of their
// animations. One handler (the scene's) receives them all.
#include <cstdint>
#include <functional>

namespace Project {

enum class PresentResultEvent : int32_t {
  ClickEnoughCoin = 0,
  ClickBonusCoin = 1,  // parameter: the roulette's multiplier where the needle stopped
  CloseCoin = 2,
  ClickClaimReward = 3,
  ClickLoseReward = 4,
  CloseReward = 5,
};

using PresentResultEventCallback = std::function<void(PresentResultEvent presentResultEvent, int parameter)>;

}  // namespace Project
