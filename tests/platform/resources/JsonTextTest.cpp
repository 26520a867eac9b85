// Every kind of bad text is a reason, never an exception: syntax, depth, numbers too large for a
// double (anywhere in the document, either sign), bytes that are not UTF-8.
#include "platform/resources/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonText, BadTextIsAReasonNamingWhatIsWrong) {
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"1e309", "number overflow"},
      {"[1, 2, -1e400]", "number overflow"},
      {R"({"frames": 600, "touches": [{"x": 1e400}]})", "number overflow"},
      {R"({"a": {"b": [0.5, 123456789e305]}})", "number overflow"},
      {"{\"a\": 1", "parse error"},
      {"", "parse error"},
      {"\"\xff\xfe\"", "parse error"},
      {std::string(2000, '['), "nests deeper than 1024 levels at line 1, column 1025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string reason;
    EXPECT_FALSE(Platform::JsonText::Parse(c.text, reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    std::string error;
    EXPECT_FALSE(Platform::JsonText::ParseNamed(c.text, "data/x.json", error));
    EXPECT_EQ(error.rfind("data/x.json: is not valid JSON: ", 0), 0u) << error;
  }
  std::string reason = "stale";
  const auto ok = Platform::JsonText::Parse(R"({"big": 1.7e308, "small": -1e-400})", reason);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(reason.empty());
  EXPECT_DOUBLE_EQ((*ok)["big"].get<double>(), 1.7e308);
}

}  // namespace
