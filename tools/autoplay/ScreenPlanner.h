#pragma once
// The bot's answers to the screens around the fights: the results, the present box, the coin
// roulette, the clear and lose screens, the ad panels and the review dialog. It reads only what a
// screen shows (ScreenObservation: which screen, where its buttons are) and answers with taps, one
// finger press and its lift on the next frame. Where a player would choose (claim the box by a video
// or give it up, spin for the bonus or take the plain coins, sit through a video or close it, rate
// or not), it draws the choice from its own seeded generator, once per showing of the screen.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/random/Random.h"
#include "tools/autoplay/BotPlanner.h"

namespace Autoplay {

enum class ScreenKind {
  None,            // no screen to answer: the fight, the home screen, a scene change
  AdVideo,         // a rewarded video: its close button pays only once the count-down has ended
  AdInterstitial,  // an interstitial: its close button comes when the count-down ends
  ReviewDialog,    // stars or "Not now"
  CoinChoice,      // the stage's coins: the roulette's bonus by a video, or the plain amount
  RewardChoice,    // a full present box: claim its item by a video, or give it up
  TapToGoOn,       // a screen that waits for a tap anywhere: the box's gauge, the clear and lose screens
  Shop,            // an errand in the shop from the home screen: tap is where the finger goes next
};

const char* ScreenKindName(ScreenKind kind);

struct ScreenButton {
  bool shown = false;  // on the screen and taking taps
  glm::vec2 point{0.0f};
};

struct ScreenObservation {
  double time = 0.0;  // game seconds
  ScreenKind kind = ScreenKind::None;
  // Tells two showings of one kind apart (a new scene, a new present result, the next panel).
  int showing = 0;
  ScreenButton tap;      // the one way on: the ad's close button, the background of a tap screen
  ScreenButton take;     // the video's way: the roulette's bonus, the box's claim
  ScreenButton decline;  // the plain way: the plain coins, giving the box up, "Not now"
  std::array<ScreenButton, 5> stars{};
  float secondsLeft = 0.0f;  // an ad's count-down
};

// How the bot chooses, as chances from 0 to 1.
struct ScreenPolicy {
  float claimChance = 0.5f;       // claims a full box by a video rather than giving it up
  float bonusChance = 0.5f;       // spins for the bonus rather than taking the plain coins
  float skipVideoChance = 0.1f;   // closes a rewarded video before it has paid
  float rateChance = 0.6f;        // gives stars rather than "Not now"
  bool shops = true;              // goes to the shop from the home screen (ShopErrand.h)
  float shopVideoChance = 0.35f;  // on a visit that cannot unlock anything, watches videos there
  // The bot looks at a new screen this long (scaled by 0.5 to 1.5 on each showing) before it taps.
  double reactionDelay = 0.4;
};

class ScreenPlanner {
 public:
  // A tap that left the screen as it was is made again after this long.
  static constexpr double RETAP_INTERVAL = 1.0;
  // A video's button tapped this often without the screen going on (no ad to show) is given up for
  // the plain way, as a person would: the box is given up, the plain coins taken.
  static constexpr int VIDEO_TRIES = 2;

  ScreenPlanner(const ScreenPolicy& policy, uint32_t seed);

  FingerCommand Plan(const ScreenObservation& observation);

  bool FingerDown() const { return _fingerDown; }
  // The choices drawn for the screen now up.
  bool TakesVideo() const { return _takeVideo; }
  int Stars() const { return _stars; }  // 0: "Not now"
  int Taps() const { return _taps; }

 private:
  void BeginShowing(const ScreenObservation& o);
  const ScreenButton* Target(const ScreenObservation& o) const;
  bool Chance(float chance);

  ScreenPolicy _policy;
  Platform::Random::Generator _random;
  ScreenKind _kind = ScreenKind::None;
  int _showing = 0;
  double _since = 0.0;
  double _delay = 0.0;
  double _lastTap = -1e9;
  bool _takeVideo = false;
  int _stars = 0;
  bool _fingerDown = false;
  glm::vec2 _finger{0.0f};
  int _taps = 0;
  int _videoTaps = 0;  // taps of the video's button in this showing
};

}  // namespace Autoplay
