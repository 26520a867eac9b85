#include "tools/autoplay/BotSkill.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/compat/FromChars.h"

namespace Autoplay {
namespace {

float Lerp(float clumsy, float good, float level) { return clumsy + (good - clumsy) * level; }

// The game accepts the release of an aim only after 0.3 s of it; both ends keep a margin above that
// so a frame's rounding never turns the lift into a second press.
constexpr float MIN_AIM_HOLD = 0.3f;

}  // namespace

BotSkill BotSkill::FromLevel(float level) {
  BotSkill s;
  s.level = std::clamp(level, 0.0f, 1.0f);
  // A good player answers within a few frames and lands near the middle of the weapon; a clumsy one
  // is late by most of a second and lands beside it, so weapons get through.
  s.reactionDelay = Lerp(0.75f, 0.05f, s.level);
  s.aimError = Lerp(1.8f, 0.15f, s.level);
  // A thumb's speed grows with practice by factors, not by steps: halfway it crosses the screen's
  // height in about a third of a second, not a ninth.
  s.fingerSpeed = 900.0f * std::pow(10.0f, s.level);
  s.aimHoldTime = MIN_AIM_HOLD + Lerp(0.4f, 0.12f, s.level);
  // A clumsy player loses his nerve while the weapon is still too far to catch (it can be caught
  // from about an eighth of the screen's height on); a good one never does.
  s.flinchSize = Lerp(0.12f, 1.2f, s.level);
  // A careful player keeps every weapon in sight and catches what is coming before he throws; one
  // who is not (halfway) lets about a weapon in eight slip by and throws early in one turn in four.
  // A weapon can be caught only in the last half second of its flight, so one noticed late is lost.
  s.lapseChance = Lerp(0.25f, 0.0f, s.level);
  s.hasteChance = Lerp(0.5f, 0.0f, s.level);
  return s;
}

std::optional<BotSkill> ParseBotSkill(std::string_view text, std::string& error) {
  if (text == "good") return BotSkill::Good();
  if (text == "clumsy") return BotSkill::Clumsy();
  float level = 0.0f;
  const char* end = text.data() + text.size();
  auto [p, ec] = Platform::Compat::FromChars(text.data(), end, level);
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(level) || level < 0.0f || level > 1.0f) {
    error = "--bot-skill needs good, clumsy or a number from 0 (clumsy) to 1 (good), not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return BotSkill::FromLevel(level);
}

}  // namespace Autoplay
