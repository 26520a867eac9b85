/*
 * Builds an autoplay bot, wires its reports to standard output and hands it to the engine as input
 * source; a stage report can also end the run.
 */
#include "app/Autoplay.h"

#include <cstdio>

#include "platform/app/Engine.h"
#include "tools/autoplay/AutoplayBot.h"

namespace App {

std::unique_ptr<Autoplay::AutoplayBot> InstallAutoplay(Platform::Engine& engine, const Autoplay::BotSkill& skill,
                                                       uint32_t seed, Platform::InputSource* companion,
                                                       int untilStage) {
  auto bot = std::make_unique<Autoplay::AutoplayBot>(skill, seed);
  bot->SetCompanion(companion);
  bot->SetReportSink([](const Autoplay::SectionReport& report) {
    std::printf("%s\n", report.Line().c_str());
    // Output to a pipe or file is buffered, so without the flush the lines would arrive late.
    std::fflush(stdout);
  });
  bot->SetStageReportSink([&engine, untilStage](const Autoplay::StageReport& report) {
    std::printf("%s\n", report.Line().c_str());
    std::fflush(stdout);
    // With untilStage 3, clearing stage 2 plays on and clearing stage 3 quits.
    if (untilStage > 0 && report.cleared && report.stage >= untilStage) engine.RequestQuit();
  });
  bot->SetShopReportSink([](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  engine.SetInputSource(bot.get());
  return bot;
}

}  // namespace App
