#pragma once
// How well the bot plays: how long it takes to answer what it sees, how far its finger lands from
// where it means to put the marker, how fast the finger can travel, how long it keeps the aim
// before it lets go, and how often its attention slips: a weapon noticed late, a throw made before
// the weapons still coming are caught. One number from 0 (clumsy) to 1 (good) sets them all, so a
// run can be made as hard as a test needs. The slips are what a crowd of weapons makes of a player
// who is not careful: each weapon is another chance for one, so such a player loses more often as
// the stages bring more of them.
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
  // The chance that a weapon goes unnoticed until it is too late to catch (the eyes were on another
  // one), drawn once per weapon: it is caught only if the marker happens to be in its way.
  float lapseChance = 0.0f;
  // The chance that a turn's throw goes as soon as something is held, the weapons still in the air
  // left to land, drawn once per turn.
  float hasteChance = 0.0f;

  static BotSkill FromLevel(float level);
  static BotSkill Good() { return FromLevel(GOOD_LEVEL); }
  static BotSkill Clumsy() { return FromLevel(CLUMSY_LEVEL); }
};

// "good", "clumsy" or a number from 0 to 1; nothing, with error saying why, for anything else.
std::optional<BotSkill> ParseBotSkill(std::string_view text, std::string& error);

}  // namespace Autoplay
