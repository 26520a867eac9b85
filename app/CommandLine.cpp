/*
 * Turns argv into a CommandLine, or into an error text and no value. One loop reads the flags from
 * left to right, each branch checking its own value. A last step then looks at the finished set
 * for combinations that cannot run together, so the order in which flags are typed does not matter
 * to that check. Flags not given keep their defaults; framesGiven and windowGiven remember what a
 * default value cannot show.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "tools/autoplay/BotSkill.h"

namespace App {
namespace {
// from_chars takes no leading space or plus sign, reports overflow through ec and stops at the
// first character that is no digit; the p == end test then turns down text such as 12x. Empty text
// fails too. A minus sign passes, so the callers check the range.
bool ParseInt(const char* text, long long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}

constexpr long long SEED_MAX = std::numeric_limits<uint32_t>::max();
constexpr int WINDOW_MIN = 64;
constexpr int WINDOW_MAX = 8192;
// Stages go on past the designed ones (they reuse designed stage meshes); a section is one of a
// stage's few standing points.
constexpr long long STAGE_FLAG_MAX = 99999;
constexpr long long SECTION_FLAG_MAX = 99;

// Flags that cannot go together, as the message that says why; empty when they can.
std::string FlagClash(const CommandLine& c, bool framesGiven, bool windowGiven) {
  // A recorded run repeats only on the virtual clock, in a data folder of its own, from the boot
  // scene; a replay takes its seed, size, length and driver from the recording.
  if (!c.record.empty() || !c.replay.empty()) {
    // With both flags given the run counts as a replay, so the messages name --replay.
    const char* flag = c.replay.empty() ? "--record" : "--replay";
    if (!c.headless) return std::string(flag) + " needs --headless: only its virtual clock repeats a run exactly";
    if (!c.dataDir.empty()) return std::string(flag) + " runs in a fresh data folder of its own; drop --data-dir";
    if (c.showroom) return std::string(flag) + " starts at the boot scene; drop --showroom";
    if (!c.screenshot.empty()) return std::string(flag) + " runs headless and takes no screenshot";
    if (!c.replay.empty() && (c.stage || c.section))
      return "--replay starts where its recording says; drop --stage and --section";
    // Without --frames, c.frames is still -1 and passes here; a typed 0 is refused.
    if (c.replay.empty() && framesGiven && c.frames == 0) return "--record needs at least one frame";
  }
  // The optionals are tested for presence, not value, so --seed 0 clashes as well. The window has
  // a default size, so it takes windowGiven to tell a typed 540x960 from none.
  if (!c.replay.empty() && (c.seed || windowGiven || framesGiven || c.autoplay || c.botSkill))
    return "--replay takes the seed, window, frames, autoplay and bot skill from the recording";
  if (c.botSkill && !c.autoplay) return "--bot-skill sets how the autoplay bot plays; it needs --autoplay";
  if (c.untilStage && (!c.autoplay || !c.record.empty() || !c.replay.empty()))
    return "--until-stage ends an autoplay run at a cleared stage; it needs --autoplay and no recording";
  return {};
}

}  // namespace

const char* Usage() {
  return "usage: counterthrow [--headless] [--autoplay] [--bot-skill good|clumsy|0..1] [--frames N]\n"
         "                    [--screenshot FILE] [--data-dir DIR] [--window WxH] [--seed N] [--showroom] [--verbose]\n"
         "                    [--record FILE] [--replay FILE] [--stage N] [--section M] [--stats] [--until-stage N]\n";
}

// A repeated flag overwrites the earlier one: --seed 1 --seed 2 gives 2. On success error is left
// as the caller passed it.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine c;
  bool framesGiven = false, windowGiven = false;
  auto fail = [&](std::string message) -> std::optional<CommandLine> {
    error = std::move(message);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i onto the value, so the loop's own ++i then goes on to the next flag. On nullptr the
    // error is already filled, which is why callers return nullopt without calling fail. It takes
    // whatever follows, so --frames -5 reaches the range check.
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    // A file or folder flag must not swallow the next flag (a forgotten value) nor be empty, which
    // would quietly mean "none" or "the default".
    auto path = [&](const char* flag, const char* what) -> const char* {
      const char* v = value(flag);
      if (!v) return nullptr;
      if (!*v || std::strncmp(v, "--", 2) == 0) {
        // --record --stats gives "--record needs a file name, not the flag '--stats'"; an empty
        // value gets the part before the comma.
        error = std::string(flag) + " needs " + what + (*v ? std::string(", not the flag '") + v + "'" : "");
        return nullptr;
      }
      return v;
    };
    long long n = 0;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--bot-skill") {
      const char* v = value("--bot-skill");
      if (!v) return std::nullopt;
      std::string skillError;
      const auto skill = Autoplay::ParseBotSkill(v, skillError);
      if (!skill) return fail(skillError);
      c.botSkill = skill->level;
    } else if (a == "--showroom") {
      c.showroom = true;
    } else if (a == "--verbose") {
      c.verbose = true;
    } else if (a == "--stats") {
      c.stats = true;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseInt(v, n) || n < 0) return fail("--frames needs a whole number of frames");
      c.frames = n;
      framesGiven = true;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v) return std::nullopt;
      // The range is checked while n is still a long long; after the cast 4294967296 would have
      // become 0.
      if (!ParseInt(v, n) || n < 0 || n > SEED_MAX)
        return fail("--seed needs a whole number from 0 to 4294967295 (the generator's seed is 32 bits)");
      c.seed = static_cast<uint32_t>(n);
    } else if (a == "--stage" || a == "--section") {
      // One branch serves both flags: the conditional at its end yields the chosen optional
      // itself, so the assignment lands in c.
      const bool stage = a == "--stage";
      const char* v = value(stage ? "--stage" : "--section");
      if (!v) return std::nullopt;
      const long long max = stage ? STAGE_FLAG_MAX : SECTION_FLAG_MAX;
      if (!ParseInt(v, n) || n < 1 || n > max)
        return fail(a + " needs a whole number from 1 to " + std::to_string(max));
      (stage ? c.stage : c.section) = static_cast<int>(n);
    } else if (a == "--until-stage") {
      const char* v = value("--until-stage");
      if (!v) return std::nullopt;
      if (!ParseInt(v, n) || n < 1 || n > STAGE_FLAG_MAX)
        return fail("--until-stage needs a whole number from 1 to " + std::to_string(STAGE_FLAG_MAX));
      c.untilStage = static_cast<int>(n);
    } else if (a == "--screenshot") {
      const char* v = path("--screenshot", "a file name");
      if (!v) return std::nullopt;
      c.screenshot = v;
    } else if (a == "--data-dir") {
      const char* v = path("--data-dir", "a folder");
      if (!v) return std::nullopt;
      c.dataDir = v;
    } else if (a == "--record") {
      const char* v = path("--record", "a file name");
      if (!v) return std::nullopt;
      c.record = v;
    } else if (a == "--replay") {
      const char* v = path("--replay", "a recording");
      if (!v) return std::nullopt;
      c.replay = v;
    } else if (a == "--window") {
      const char* v = value("--window");
      if (!v) return std::nullopt;
      long long w = 0, h = 0;
      const std::string s = v;
      const size_t x = s.find('x');
      // 540x960 splits at the first x into 540 and 960; 540x960x2 fails because 960x2 is no
      // number. The npos test must come first, since npos + 1 wraps to 0 and substr would return
      // the whole text.
      if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), w) || !ParseInt(s.substr(x + 1).c_str(), h) ||
          w < WINDOW_MIN || h < WINDOW_MIN || w > WINDOW_MAX || h > WINDOW_MAX)
        return fail("--window needs a size such as 540x960 (64 to 8192 each way)");
      c.windowWidth = static_cast<int>(w);
      c.windowHeight = static_cast<int>(h);
      windowGiven = true;
    } else if (a == "--help" || a == "-h") {
      // Help ends the parse at once, so later flags are not looked at, while a bad flag before it
      // has already returned its error.
      error.clear();
      return std::nullopt;
    } else {
      return fail("unknown flag '" + a + "'");
    }
  }
  if (std::string clash = FlagClash(c, framesGiven, windowGiven); !clash.empty()) return fail(std::move(clash));
  return c;
}

}  // namespace App
