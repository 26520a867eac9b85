// The bot's skill: the two named settings, numbers between them, and the words refused.
#include <gtest/gtest.h>

#include "tools/autoplay/BotSkill.h"

namespace {

using Autoplay::BotSkill;
using Autoplay::ParseBotSkill;

TEST(BotSkill, GoodAnswersSoonerAndLandsCloserThanClumsy) {
  const BotSkill good = BotSkill::Good(), clumsy = BotSkill::Clumsy(), middle = BotSkill::FromLevel(0.5f);
  EXPECT_LT(good.reactionDelay, middle.reactionDelay);
  EXPECT_LT(middle.reactionDelay, clumsy.reactionDelay);
  EXPECT_LT(good.aimError, middle.aimError);
  EXPECT_LT(middle.aimError, clumsy.aimError);
  EXPECT_GT(good.fingerSpeed, clumsy.fingerSpeed);
  // A good finger lands well inside the weapon; a clumsy one beside it, and flinches from a weapon
  // that comes close, which a good one never does.
  EXPECT_LT(good.aimError, 0.5f);
  EXPECT_GT(clumsy.aimError * 2.0f / 3.0f, 1.0f);
  EXPECT_GE(good.flinchSize, 1.0f);
  EXPECT_LT(clumsy.flinchSize, 0.2f);
  // The game throws only after 0.3 s of aim; every setting waits longer than that.
  EXPECT_GT(good.aimHoldTime, 0.3f);
  EXPECT_GT(clumsy.aimHoldTime, 0.3f);
  EXPECT_EQ(BotSkill::FromLevel(7.0f).level, 1.0f);
  // A good player's attention never slips; a less careful one's does, the more the less careful.
  EXPECT_EQ(good.lapseChance, 0.0f);
  EXPECT_EQ(good.hasteChance, 0.0f);
  EXPECT_GT(middle.lapseChance, 0.0f);
  EXPECT_LT(middle.lapseChance, clumsy.lapseChance);
  EXPECT_GT(middle.hasteChance, 0.0f);
  EXPECT_LT(middle.hasteChance, clumsy.hasteChance);
  // Halfway, the finger is nearer a clumsy one's speed than a good one's: practice multiplies it.
  EXPECT_LT(middle.fingerSpeed, 0.5f * (good.fingerSpeed + clumsy.fingerSpeed));
}

TEST(BotSkill, ParsesTheNamesAndNumbersFromZeroToOne) {
  struct Case {
    const char* text;
    float level;
  };
  const Case good[] = {{"good", 1.0f}, {"clumsy", 0.0f}, {"0", 0.0f}, {"1", 1.0f}, {"0.25", 0.25f}};
  for (const Case& c : good) {
    std::string error;
    const auto skill = ParseBotSkill(c.text, error);
    ASSERT_TRUE(skill) << c.text << ": " << error;
    EXPECT_FLOAT_EQ(skill->level, c.level) << c.text;
    EXPECT_FLOAT_EQ(skill->reactionDelay, BotSkill::FromLevel(c.level).reactionDelay) << c.text;
  }
  for (const char* bad : {"", "Good", "1.5", "-0.1", "nan", "0.5x", "fast"}) {
    std::string error;
    EXPECT_FALSE(ParseBotSkill(bad, error)) << bad;
    EXPECT_NE(error.find("--bot-skill"), std::string::npos) << bad;
  }
}

}  // namespace
