// How deep JSON nests: found before parsing (brackets in strings do not count) and in parsed values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/resources/JsonDepth.h"

namespace {

using Platform::JsonDepth::FindTooDeep;

TEST(JsonDepthTest, FindsTheFirstBracketPastTheLimit) {
  // Two cases turn on escapes: \" keeps its string open, so the brackets behind it stay text,
  // while in "\\" the second quote does close the string and the [[[ after it counts.
  const struct {
    const char* text;
    int limit;
    bool tooDeep;
    // Both count from 1 and point at the bracket that goes over the limit, so [[[1]]] with limit 2
    // gives column 3. They stay 0 where nothing is reported.
    size_t line, column;
  } cases[] = {
      {R"([[1]])", 2, false, 0, 0},
      {R"([[[1]]])", 2, true, 1, 3},
      {R"({"a": {"b": [1]}})", 2, true, 1, 13},
      {"[\n  [\n    [1]]]", 2, true, 3, 5},
      {R"(["[[[[", "\"[[[["])", 1, false, 0, 0},
      {R"([[], [], {}, [[]]])", 2, true, 1, 15},
      {R"("\\" [[[)", 2, true, 1, 8},
      {"]]]]][[", 2, false, 0, 0},
  };
  for (const auto& c : cases) {
    const auto at = FindTooDeep(c.text, c.limit);
    ASSERT_EQ(at.has_value(), c.tooDeep) << c.text;
    if (!at) continue;
    EXPECT_EQ(at->line, c.line) << c.text;
    EXPECT_EQ(at->column, c.column) << c.text;
  }
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(FindTooDeep(deep));
  const std::string limit(Platform::JsonDepth::MAX_DEPTH, '[');
  EXPECT_FALSE(FindTooDeep(limit + std::string(limit.size(), ']'))) << "the limit itself is allowed";
}

TEST(JsonDepthTest, MeasuresParsedValuesWithoutRecursing) {
  nlohmann::json deep = 1;
  for (int i = 0; i < 100000; ++i) {
    nlohmann::json outer = nlohmann::json::array();
    // Moved in and out on each turn, since a copy would duplicate the whole nested value, level by
    // level.
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_TRUE(Platform::JsonDepth::NestsDeeperThan(deep, 1000));
  const auto shallow = nlohmann::json::parse(R"({"vertices": [[0, 0, 0]], "indices": [0, 1, 2]})");
  // Object, outer array and inner array make three levels and the numbers add none, so 3 is not
  // exceeded but 2 is.
  EXPECT_FALSE(Platform::JsonDepth::NestsDeeperThan(shallow, 3));
  EXPECT_TRUE(Platform::JsonDepth::NestsDeeperThan(shallow, 2));
}

}  // namespace
