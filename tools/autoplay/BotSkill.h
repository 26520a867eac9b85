#pragma once
// How well the bot plays: how long it takes to answer what it sees, how far its finger lands from
// where it means to put the marker, how fast the finger can travel and how long it keeps the aim
// before it lets go. One number from 0 (clumsy) to 1 (good) sets them all, so a run can be made as
// hard as a test needs.
#include <optional>
#include <string>
#include <string_view>

namespace Autoplay {

struct BotSkill {
  static constexpr float GOOD_LEVEL = 1.0f;
  static constexpr float CLUMSY_LEVEL = 0.0f;

  float level = GOOD_LEVEL;
  float reactionDelay = 0.0f;  // seconds between seeing a new target and moving for it
  // The largest miss of the marker on a target, in sizes of the target on the screen (1: the
  // marker lands on the target's edge); the smallest miss is two thirds of it.
  float aimError = 0.0f;
  float fingerSpeed = 0.0f;  // screen pixels per second the finger travels at most
  float aimHoldTime = 0.0f;  // seconds the formation stays on its target before the lift
  // A weapon that looms larger than this (its reach on the screen, in screen heights) makes the
  // finger flinch off the screen; 1 or more: never.
  float flinchSize = 1.0f;

  static BotSkill FromLevel(float level);
  static BotSkill Good() { return FromLevel(GOOD_LEVEL); }
  static BotSkill Clumsy() { return FromLevel(CLUMSY_LEVEL); }
};

// "good", "clumsy" or a number from 0 to 1; nothing, with error saying why, for anything else.
std::optional<BotSkill> ParseBotSkill(std::string_view text, std::string& error);

}  // namespace Autoplay
