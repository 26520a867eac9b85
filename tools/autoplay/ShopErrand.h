#pragma once
// What the bot goes to the shop for on a visit to the home screen, and what it sees there. Once per
// stage attempt it decides: a random unlock when the coins pay for one (then it wears the new item),
// else now and then a video for a rare item or for the bonus coins (seeded). The shop screen then
// takes the finger until the errand is done or given up, and the panel is closed again.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "data/ItemType.h"
#include "platform/core/Ref.h"
#include "platform/random/Random.h"

namespace Project {
class CommonData;
class IngameScene;
}  // namespace Project

namespace Autoplay {

enum class ShopErrandKind { None, Unlock, Video, Bonus };

struct ShopErrand {
  ShopErrandKind kind = ShopErrandKind::None;
  Project::ItemType itemType = Project::ItemType::Unused;
  int itemId = 0;  // a video item; for an unlock, the item it gave once bought
  int tab = 0;
};

struct ShopPoint {
  bool shown = false;
  glm::vec2 point{0.0f};
};

// The shop as the bot sees it on one frame.
struct ShopObservation {
  bool active = false;  // the shop screen has the finger
  bool open = false;
  bool done = false;  // bought, or given up: close the panel
  ShopErrand errand;
  int currentTab = -1;
  ShopPoint entrance;
  ShopPoint close;
  ShopPoint tab;     // the errand's tab
  ShopPoint action;  // the unlock or bonus button, or the video item's thumbnail
  ShopPoint wear;    // the bought item's thumbnail, while it is not the one worn
};

// Where the finger goes next: the entrance, the errand's tab, its button or item, the bought item
// (to wear it), the close button; nothing once the panel is closed again.
ShopPoint NextShopTap(const ShopObservation& o);

class ShopErrands {
 public:
  // An errand that has bought nothing after this long is given up (a video closed early).
  static constexpr double GIVE_UP_SECONDS = 60.0;

  explicit ShopErrands(uint32_t seed = 1) : _random(seed) {}
  void Seed(uint32_t seed) { _random.Seed(seed); }
  // Off: the bot never opens the shop. videoChance: the share of the visits that cannot unlock
  // anything on which it watches videos there.
  void SetPolicy(bool shops, float videoChance) {
    _shops = shops;
    _videoChance = videoChance;
  }
  void SetReportSink(std::function<void(const std::string&)> sink) { _sink = std::move(sink); }

  // Fills out for the scene on its home screen; false when the shop has nothing to do with it.
  bool See(const Project::IngameScene& scene, double time, ShopObservation& out);

 private:
  ShopErrand Decide(const Project::CommonData& data);
  bool Chance(float chance);

  Platform::Random::Generator _random;
  std::function<void(const std::string&)> _sink;
  Platform::Ref<Project::IngameScene> _scene;  // the attempt the errand belongs to
  ShopErrand _errand;
  double _since = 0.0;
  int _purchaseSerial = 0;
  bool _done = false;
  bool _shops = true;
  float _videoChance = 0.35f;
};

}  // namespace Autoplay
