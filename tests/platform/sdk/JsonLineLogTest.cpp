// The stand-ins' line logs: every line on its own, a bounded file, and a failing file said once.
#include "platform/sdk/JsonLineLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "support/TempDataDir.h"

namespace {

std::vector<std::string> LinesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JsonLineLogTest, AFullFileIsMovedAsideBeforeTheLineThatWouldPassItsLimit) {
  TestSupport::TempDataDir data;
  Platform::JsonLineLog log("events.jsonl", 40);
  const std::string old = log.Path() + std::string(Platform::JsonLineLog::OLD_SUFFIX);
  for (const char* line : {R"({"n":1,"pad":"xxxxxx"})", R"({"n":2})", R"({"n":3,"pad":"xxxxxx"})"})
    ASSERT_TRUE(log.Append(line));
  EXPECT_EQ(LinesOf(old), (std::vector<std::string>{R"({"n":1,"pad":"xxxxxx"})", R"({"n":2})"}));
  EXPECT_EQ(LinesOf(log.Path()), std::vector<std::string>{R"({"n":3,"pad":"xxxxxx"})"});
  // The next time round the older file is replaced, so there are never more than two.
  ASSERT_TRUE(log.Append(R"({"n":4,"pad":"xxxxxxxxxxxx"})"));
  EXPECT_EQ(LinesOf(old), std::vector<std::string>{R"({"n":3,"pad":"xxxxxx"})"});
  EXPECT_LE(std::filesystem::file_size(log.Path()), 40u);
}

TEST(JsonLineLogTest, EachRunOfFailuresIsReportedOnce) {
  TestSupport::TempDataDir data;
  Platform::JsonLineLog log("events.jsonl");
  Platform::Log::Capture capture;
  std::filesystem::create_directory(log.Path());
  EXPECT_FALSE(log.Append("{}"));
  EXPECT_FALSE(log.Append("{}"));
  EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
  std::filesystem::remove(log.Path());
  EXPECT_TRUE(log.Append("{}"));
  std::filesystem::remove(log.Path());
  std::filesystem::create_directory(log.Path());
  EXPECT_FALSE(log.Append("{}"));  // a new run of failures after a success
  EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 2u);
  EXPECT_EQ(log.DroppedLines(), 3u);
}

}  // namespace
