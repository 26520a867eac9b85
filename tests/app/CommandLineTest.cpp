// The developer flags: every flag's good forms and the bad ones it must refuse with a message that
// names it, rather than quietly running something other than what was asked.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds an argc/argv pair as main would get it and hands it to the parser. The arguments come by
// value because argv needs writable characters, and that copy owns them. The program's name goes
// in before the pointers are taken: inserting it afterwards could move the strings and leave the
// pointers dangling. The count is the only bound on argv here, as no null pointer ends the array.
std::optional<App::CommandLine> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "counterthrow");
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& a : args) argv.push_back(a.data());
  return App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

// One accepted command line. The predicate looks just at the fields its row is about, so a new
// flag with a default of its own leaves the existing rows as they are.
struct Good {
  std::vector<std::string> args;
  std::function<bool(const App::CommandLine&)> holds;
};

// Walks a table of accepted command lines. Numeric flags are tried at the edges of their ranges,
// and the refusals in BadFormsAreRefusedWithAMessage take the next value out: 4294967295 is
// accepted as a seed and 4294967296 is not, a 64x8192 window is accepted while 63 wide or 8193
// high is not. When a range changes, both tables have to change with it.
TEST(CommandLineTest, GoodFormsSetWhatTheySay) {
  using C = App::CommandLine;
  const Good cases[] = {
      {{},
       [](const C& c) {
         // The state with no flags at all. Frames is -1 here, so the row for "--frames 0" proves
         // that an explicit zero is kept apart from no frame count given.
         return !c.headless && !c.autoplay && c.frames == -1 && !c.seed && c.windowWidth == 540 &&
                c.windowHeight == 960 && c.dataDir.empty() && c.screenshot.empty();
       }},
      {{"--headless"}, [](const C& c) { return c.headless; }},
      {{"--autoplay"}, [](const C& c) { return c.autoplay && !c.botSkill; }},
      {{"--autoplay", "--bot-skill", "clumsy"}, [](const C& c) { return c.autoplay && c.botSkill == 0.0f; }},
      {{"--bot-skill", "0.75", "--autoplay"}, [](const C& c) { return c.botSkill == 0.75f; }},
      {{"--showroom"}, [](const C& c) { return c.showroom; }},
      {{"--verbose"}, [](const C& c) { return c.verbose; }},
      {{"--frames", "0"}, [](const C& c) { return c.frames == 0; }},
      {{"--frames", "600"}, [](const C& c) { return c.frames == 600; }},
      {{"--seed", "0"}, [](const C& c) { return c.seed == 0u; }},
      {{"--seed", "4294967295"}, [](const C& c) { return c.seed == 4294967295u; }},
      {{"--screenshot", "shot.png"}, [](const C& c) { return c.screenshot == "shot.png"; }},
      {{"--data-dir", "/tmp/ct"}, [](const C& c) { return c.dataDir == "/tmp/ct"; }},
      {{"--window", "540x960"}, [](const C& c) { return c.windowWidth == 540 && c.windowHeight == 960; }},
      {{"--window", "64x8192"}, [](const C& c) { return c.windowWidth == 64 && c.windowHeight == 8192; }},
      {{"--headless", "--record", "r.json", "--frames", "10"},
       [](const C& c) { return c.record == "r.json" && c.frames == 10; }},
      {{"--headless", "--record", "r.json", "--autoplay", "--seed", "7", "--window", "720x1280"},
       [](const C& c) { return c.record == "r.json" && c.autoplay && c.seed == 7u && c.windowWidth == 720; }},
      {{"--headless", "--replay", "r.json"}, [](const C& c) { return c.replay == "r.json" && c.record.empty(); }},
      // Re-recording: the inputs of one recording, fresh hashes into another (or the same) file.
      {{"--headless", "--replay", "r.json", "--record", "r.json"},
       [](const C& c) { return c.replay == "r.json" && c.record == "r.json"; }},
      {{"--stage", "67"}, [](const C& c) { return c.stage == 67 && !c.section; }},
      {{"--stage", "1", "--section", "3"}, [](const C& c) { return c.stage == 1 && c.section == 3; }},
      {{"--section", "99"}, [](const C& c) { return !c.stage && c.section == 99; }},
      {{"--autoplay", "--until-stage", "68"}, [](const C& c) { return c.autoplay && c.untilStage == 68; }},
  };
  for (const auto& g : cases) {
    std::string error;
    const auto c = Parse(g.args, error);
    // The arguments joined again, so that a failure says which row of the table it came from.
    std::string line;
    for (const auto& a : g.args) line += a + " ";
    // An assertion, not an expectation: the next line dereferences the result, which must hold a
    // value. A failure here ends the test, so the rows after it are not tried.
    ASSERT_TRUE(c) << line << "-> " << error;
    EXPECT_TRUE(g.holds(*c)) << line;
  }
}

// One refused command line, with the part of the message that tells this refusal from the others.
// Matching a fragment leaves the rest of the wording free to change.
struct Bad {
  std::vector<std::string> args;
  const char* message;  // a fragment of the error
};

// Each row should have one thing wrong, the one its message names. That is why many rows carry
// extra flags: "--until-stage 0" comes with --autoplay, since without it the complaint about the
// missing autoplay run could come first and the number would go untested.
TEST(CommandLineTest, BadFormsAreRefusedWithAMessage) {
  // The oversized numbers catch different slips in conversion. 4294967296 is 2^32, one more than
  // 32 bits hold; 18446744073709551617 is 2^64 + 1, which would wrap to 1 in 64 bits and look like
  // a good seed; the twenty nines do not fit 64 bits either.
  const Bad cases[] = {
      {{"--fast"}, "unknown flag '--fast'"},
      {{"headless"}, "unknown flag 'headless'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--until-stage", "3"}, "--until-stage ends an autoplay run"},
      {{"--autoplay", "--until-stage", "0"}, "--until-stage needs a whole number"},
      {{"--headless", "--autoplay", "--record", "r.json", "--until-stage", "2"}, "no recording"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "10x"}, "--frames needs a whole number"},
      {{"--frames", ""}, "--frames needs a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "4294967296"}, "from 0 to 4294967295"},  // would have been cut to 0
      {{"--seed", "18446744073709551617"}, "from 0 to 4294967295"},
      {{"--seed", "-1"}, "from 0 to 4294967295"},
      {{"--seed", "1.5"}, "from 0 to 4294967295"},
      {{"--seed", ""}, "from 0 to 4294967295"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--screenshot", "--headless"}, "not the flag '--headless'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},  // used to fall back to the default folder
      {{"--data-dir", "--verbose"}, "not the flag '--verbose'"},
      {{"--window"}, "--window needs a value"},
      {{"--window", "540"}, "--window needs a size"},
      {{"--window", "540x"}, "--window needs a size"},
      {{"--window", "x960"}, "--window needs a size"},
      {{"--window", "63x960"}, "--window needs a size"},
      {{"--window", "540x8193"}, "--window needs a size"},
      {{"--window", "540x960x2"}, "--window needs a size"},
      {{"--window", "540 x 960"}, "--window needs a size"},
      {{"--record"}, "--record needs a value"},
      {{"--headless", "--record", ""}, "--record needs a file name"},
      {{"--record", "r.json"}, "--record needs --headless"},
      {{"--headless", "--record", "r.json", "--frames", "0"}, "at least one frame"},
      {{"--headless", "--record", "r.json", "--data-dir", "/tmp/x"}, "fresh data folder"},
      {{"--headless", "--record", "r.json", "--showroom"}, "drop --showroom"},
      {{"--headless", "--record", "r.json", "--screenshot", "s.png"}, "takes no screenshot"},
      {{"--replay"}, "--replay needs a value"},
      {{"--headless", "--replay", ""}, "--replay needs a recording"},
      {{"--replay", "r.json"}, "--replay needs --headless"},
      {{"--headless", "--replay", "r.json", "--seed", "3"}, "from the recording"},
      {{"--headless", "--replay", "r.json", "--frames", "3"}, "from the recording"},
      {{"--headless", "--replay", "r.json", "--window", "540x960"}, "from the recording"},
      {{"--headless", "--replay", "r.json", "--autoplay"}, "from the recording"},
      {{"--headless", "--replay", "r.json", "--bot-skill", "good"}, "from the recording"},
      {{"--bot-skill", "good"}, "it needs --autoplay"},
      {{"--autoplay", "--bot-skill"}, "--bot-skill needs a value"},
      {{"--autoplay", "--bot-skill", "2"}, "--bot-skill needs good, clumsy or a number from 0"},
      {{"--headless", "--replay", "r.json", "--data-dir", "/tmp/x"}, "fresh data folder"},
      {{"--stage"}, "--stage needs a value"},
      {{"--stage", "0"}, "--stage needs a whole number from 1"},
      {{"--stage", "100000"}, "--stage needs a whole number from 1"},
      {{"--stage", "two"}, "--stage needs a whole number from 1"},
      {{"--section", "0"}, "--section needs a whole number from 1 to 99"},
      {{"--section", "100"}, "--section needs a whole number from 1 to 99"},
      {{"--headless", "--replay", "r.json", "--section", "2"}, "drop --stage and --section"},
  };
  for (const auto& b : cases) {
    // Fresh for each row, so a message left by the row before cannot satisfy this one.
    std::string error;
    std::string line;
    // Quoted, unlike in the good forms, because some rows pass an empty argument that would
    // otherwise not show in the failure text.
    for (const auto& a : b.args) line += "'" + a + "' ";
    // Both checks are expectations, so one bad row does not keep the rest from being tried. Parse
    // has to run first, as it fills in the error that the second check searches.
    EXPECT_FALSE(Parse(b.args, error)) << line;
    EXPECT_NE(error.find(b.message), std::string::npos) << line << "-> " << error;
  }
}

// Help gives no command line, just as a refusal does; the empty error is what lets a caller tell
// the two apart.
TEST(CommandLineTest, HelpIsNoError) {
  for (const char* flag : {"--help", "-h"}) {
    // Starts with text in it so that the parser has to clear it: an error merely left untouched
    // would fail the check below.
    std::string error = "stale";
    EXPECT_FALSE(Parse({flag}, error));
    EXPECT_EQ(error, "") << flag;
  }
}

}  // namespace
