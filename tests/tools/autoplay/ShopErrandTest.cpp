// Where the bot's finger goes in the shop, step by step: in by the entrance, over to the errand's
// tab, onto its button or item, back onto a bought item that is not worn, and out by the close
// button; never in again once the errand is done.
#include "tools/autoplay/ShopErrand.h"

#include <gtest/gtest.h>

namespace {

using Autoplay::ShopObservation;
using Autoplay::ShopPoint;

ShopPoint At(float x) { return {true, {x, 0.0f}}; }

TEST(ShopErrandTest, TheFingerGoesInDoesTheErrandWearsItAndComesOut) {
  ShopObservation base;
  base.errand.tab = 2;
  base.entrance = At(1);
  base.tab = At(2);
  base.action = At(3);
  base.wear = {};
  base.close = At(5);
  struct Case {
    const char* name;
    bool open, done;
    int currentTab;
    bool wearShown;
    float expected;  // 0: nowhere
  };
  const Case cases[] = {
      {"closed, errand to do: the entrance", false, false, -1, false, 1},
      {"open on another tab: the errand's tab", true, false, 0, false, 2},
      {"on its tab: the button or item", true, false, 2, false, 3},
      {"bought, another item worn: the bought one", true, true, 2, true, 4},
      {"bought and worn: the close button", true, true, 2, false, 5},
      {"closed again: nowhere", false, true, -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopObservation o = base;
    o.open = c.open;
    o.done = c.done;
    o.currentTab = c.currentTab;
    if (c.wearShown) o.wear = At(4);
    const ShopPoint next = Autoplay::NextShopTap(o);
    EXPECT_EQ(next.shown, c.expected != 0.0f);
    if (next.shown) {
      EXPECT_EQ(next.point.x, c.expected);
    }
  }
}

}  // namespace
