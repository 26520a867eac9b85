#include "tools/autoplay/ScreenPlanner.h"

namespace Autoplay {

using Action = FingerCommand::Action;

const char* ScreenKindName(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::None: return "none";
    case ScreenKind::AdVideo: return "rewarded video";
    case ScreenKind::AdInterstitial: return "interstitial";
    case ScreenKind::ReviewDialog: return "review dialog";
    case ScreenKind::CoinChoice: return "coin roulette";
    case ScreenKind::RewardChoice: return "present box";
    case ScreenKind::TapToGoOn: return "tap to go on";
    case ScreenKind::Shop: return "shop";
  }
  return "none";
}

ScreenPlanner::ScreenPlanner(const ScreenPolicy& policy, uint32_t seed) : _policy(policy), _random(seed) {}

bool ScreenPlanner::Chance(float chance) {
  const float unit = static_cast<float>(_random.NextU32() >> 8) * (1.0f / 16777216.0f);
  return unit < chance;
}

void ScreenPlanner::BeginShowing(const ScreenObservation& o) {
  _kind = o.kind;
  _showing = o.showing;
  _since = o.time;
  _lastTap = -1e9;
  _videoTaps = 0;
  // Every showing draws the same number of words, whichever the kind: a seed's later choices do not
  // shift with the screens that came before.
  const bool claim = Chance(_policy.claimChance);
  const bool bonus = Chance(_policy.bonusChance);
  const bool skip = Chance(_policy.skipVideoChance);
  const bool rate = Chance(_policy.rateChance);
  const int stars = 1 + static_cast<int>(_random.NextU32() % 5);
  const float unit = static_cast<float>(_random.NextU32() >> 8) * (1.0f / 16777216.0f);
  _delay = _policy.reactionDelay * (0.5 + static_cast<double>(unit));
  _stars = 0;
  switch (o.kind) {
    case ScreenKind::RewardChoice: _takeVideo = claim; break;
    case ScreenKind::CoinChoice: _takeVideo = bonus; break;
    // A video sat through to the end is the video's way; closed early, the plain way.
    case ScreenKind::AdVideo: _takeVideo = !skip; break;
    case ScreenKind::ReviewDialog: _stars = rate ? stars : 0; break;
    default: _takeVideo = false; break;
  }
}

const ScreenButton* ScreenPlanner::Target(const ScreenObservation& o) const {
  switch (o.kind) {
    case ScreenKind::None: return nullptr;
    case ScreenKind::AdVideo:
      // Closed before the count-down ends the video pays nothing.
      if (_takeVideo && o.secondsLeft > 0.0f) return nullptr;
      return &o.tap;
    case ScreenKind::AdInterstitial:
    case ScreenKind::TapToGoOn:
    case ScreenKind::Shop: return &o.tap;
    case ScreenKind::ReviewDialog: return _stars > 0 ? &o.stars[static_cast<size_t>(_stars - 1)] : &o.decline;
    case ScreenKind::CoinChoice:
    case ScreenKind::RewardChoice: return _takeVideo ? &o.take : &o.decline;
  }
  return nullptr;
}

FingerCommand ScreenPlanner::Plan(const ScreenObservation& o) {
  // A press is lifted on the next frame, whatever shows then: a tap is the press and its lift.
  if (_fingerDown) {
    _fingerDown = false;
    return {Action::Up, _finger};
  }
  if (o.kind != _kind || o.showing != _showing) BeginShowing(o);
  if (o.kind == ScreenKind::None) return {};
  if (o.time - _since < _delay || o.time - _lastTap < RETAP_INTERVAL) return {};
  const bool videoChoice = o.kind == ScreenKind::CoinChoice || o.kind == ScreenKind::RewardChoice;
  if (videoChoice && _takeVideo && _videoTaps >= VIDEO_TRIES) _takeVideo = false;
  const ScreenButton* target = Target(o);
  // The button chosen may come later (the give-up button, the plain coins, the ad's close button).
  if (!target || !target->shown) return {};
  if (videoChoice && target == &o.take) ++_videoTaps;
  _lastTap = o.time;
  _fingerDown = true;
  _finger = target->point;
  ++_taps;
  return {Action::Down, _finger};
}

}  // namespace Autoplay
