#pragma once
// What the shop panel tells the scene: one callback slot for every tap of the panel, with two
// numbers whose meaning depends on the event (a tab id, an item id, an item type and id).
#include <cstdint>
#include <functional>

namespace Project {

enum class ShopEvent : int32_t {
  Closed = 0,
  SelectTab = 1,       // p0: tab id
  SelectHand = 2,      // p0: hand id
  SelectBracelet = 3,  // p0: bracelet id
  SelectArrow = 4,     // p0: arrow id
  UnlockRandom = 5,    // p0: item type
  BonusCoin = 6,       // p0: item type (not used)
  ClickVideo = 7,      // p0: item type, p1: item id
  ClickBuy = 8,        // p0: item type, p1: item id
};

using ShopEventCallback = std::function<void(ShopEvent shopEvent, int p0, int p1)>;

}  // namespace Project
