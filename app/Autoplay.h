#pragma once
// The autoplay of --autoplay runs: the bot takes the place of the finger and plays through touch
// input alone, printing one line per section it fights and one per stage it clears.
#include <cstdint>
#include <memory>

#include "tools/autoplay/BotSkill.h"

namespace Platform {
class Engine;
class InputSource;
}  // namespace Platform

namespace Autoplay {
class AutoplayBot;
}

namespace App {

// Makes the bot the engine's input source; a companion source (a recording's touches) still plays
// beside it. The caller keeps the bot for as long as the engine runs. untilStage: the engine is asked
// to quit once the bot has cleared that stage; 0: never.
std::unique_ptr<Autoplay::AutoplayBot> InstallAutoplay(Platform::Engine& engine, const Autoplay::BotSkill& skill,
                                                       uint32_t seed, Platform::InputSource* companion,
                                                       int untilStage = 0);

}  // namespace App
