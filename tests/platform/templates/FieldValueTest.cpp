// Authored values and the one message form: numbers that do not fit their field, wrong kinds, and
// where inside a structured field the problem sits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/templates/FieldReader.h"

namespace {

using Platform::ContentLog;
using Platform::FieldValue;

// A value as a Spinner's field "v" on node Root/Body/Arm of assets/Test/Foo.json.
struct Field {
  nlohmann::json doc;
  ContentLog log{"assets/Test/Foo.json"};
  // The nested braces make nlohmann build an object with the single key "v", which Value() then
  // looks up. The value is moved in, so large lists and texts are not copied again.
  explicit Field(nlohmann::json value) : doc({{"v", std::move(value)}}) {}
  // The value reports into this object's log, so the Field must live until the read is over. In a
  // chain like Field(7.0).Value().Get(i) the temporary lasts to the end of the full expression,
  // which is long enough.
  FieldValue Value() { return FieldValue(doc, log.Top("Root/Body/Arm", "Spinner.")).Key("v"); }
};

TEST(FieldValueTest, NumbersThatDoNotFitTheirFieldAreFieldErrors) {
  using Read = std::function<bool(const FieldValue&)>;
  // True means either that Get succeeded or that it changed the target. A single EXPECT_FALSE
  // therefore covers both the refusal and the untouched 5. The other readers that compare their
  // target work the same way.
  const Read asInt = [](const FieldValue& v) {
    int i = 5;
    return v.Get(i) || i != 5;
  };
  const Read asCount = [](const FieldValue& v) {
    int i = 5;
    return v.Get(i, Platform::Between(1, 100)) || i != 5;
  };
  const Read asUnsigned = [](const FieldValue& v) {
    uint32_t u = 5;
    return v.Get(u) || u != 5;
  };
  // 1e300 is finite as a double but beyond the range of a float, so the check has to consider the
  // target type and not just the parsed number.
  const Read asFloat = [](const FieldValue& v) {
    float f = 5;
    return v.Get(f) || f != 5;
  };
  const Read asSpeed = [](const FieldValue& v) {
    float f = 5;
    return v.Get(f, Platform::AtLeast(0.0f)) || f != 5;
  };
  // Starting from (5, 5, 5) exposes a partial write: for [0, 1e300, 0] the first number fits, yet
  // it must not be stored when the second fails.
  const Read asVector = [](const FieldValue& v) {
    glm::vec3 p(5);
    return v.Get(p) || p != glm::vec3(5);
  };
  // Four zeros are finite numbers of the right count, but a quaternion of length zero cannot be
  // normalised into a rotation, so it has to be refused.
  const Read asRotation = [](const FieldValue& v) {
    glm::quat q(1, 0, 0, 0);
    return v.Get(q);
  };
  const Read asFlag = [](const FieldValue& v) {
    bool b = true;
    return v.Get(b) || !b;
  };
  // JSON text has no spelling for infinity, so this can only come from a value built in memory.
  // The library writes non-finite numbers as null, which is why the message says "got null".
  const double inf = std::numeric_limits<double>::infinity();
  // Integers are tested beyond 32 bits because cutting them down would hide the problem:
  // 4294967297 would become 1. The literal 100000000000000000000 exceeds even 64 bits, so the
  // parser holds it as a double and it is reported as 1e+20.
  const struct {
    const char* name;
    nlohmann::json value;
    // A reference to one of the lambdas above, which outlive the table.
    const Read& read;
    const char* problem;  // after "assets/Test/Foo.json: node 'Root/Body/Arm', field Spinner.v: "
  } cases[] = {
      {"1e20 into an int", 1e20, asInt,
       "expected a whole number that fits an int (-2147483648 to 2147483647), got 1e+20"},
      {"huge literal into an int", nlohmann::json::parse("100000000000000000000"), asInt,
       "expected a whole number that fits an int (-2147483648 to 2147483647), got 1e+20"},
      {"2^32 + 1 into an int", 4294967297LL, asInt,
       "expected a whole number that fits an int (-2147483648 to 2147483647), got 4294967297"},
      {"uint64 beyond int64", 18446744073709551615ULL, asInt,
       "expected a whole number that fits an int (-2147483648 to 2147483647), got 18446744073709551615"},
      {"a fraction into an int", 2.5, asInt, "expected a whole number, got 2.5"},
      {"out of the field's range", 0, asCount, "expected a whole number from 1 to 100, got 0"},
      {"-1 into an unsigned", -1, asUnsigned, "expected a whole number from 0 to 4294967295, got -1"},
      {"2^32 into an unsigned", 4294967296LL, asUnsigned,
       "expected a whole number from 0 to 4294967295, got 4294967296"},
      {"1e300 into a float", 1e300, asFloat, "expected a finite number, got 1e+300"},
      {"infinity held in memory", inf, asFloat, "expected a finite number, got null"},
      {"negative where it must not be", -0.5, asSpeed, "expected a number from 0, got -0.5"},
      {"NaN as a text", "NaN", asFloat, "expected a number, got \"NaN\""},
      {"Infinity as a text", "Infinity", asSpeed, "expected a number from 0, got \"Infinity\""},
      {"a number as a text", "fast", asFloat, "expected a number, got \"fast\""},
      {"a component out of float range",
       {0, 1e300, 0},
       asVector,
       "expected [x, y, z] of finite numbers, got [0, 1e+300, 0]"},
      {"too few components", {0, 1}, asVector, "expected [x, y, z], got [0, 1]"},
      {"a zero quaternion",
       {0, 0, 0, 0},
       asRotation,
       "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got [0, 0, 0, 0]"},
      {"a list where a flag goes", nlohmann::json::array({1, 2, 3, 4, 5, 6, 7}), asFlag,
       "expected true or false, got a list of 7 items"},
      {"a long text is cut", std::string(100, 'x'), asFloat,
       "expected a number, got \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"..."},
  };
  for (const auto& c : cases) {
    // A new Field per row brings a new log, so FirstError belongs to this row.
    Field f(c.value);
    EXPECT_FALSE(c.read(f.Value())) << c.name << ": the target keeps its value";
    // The entire message is compared, so a change in wording, prefix or number format shows up
    // here.
    EXPECT_EQ(f.log.FirstError(),
              std::string("assets/Test/Foo.json: node 'Root/Body/Arm', field Spinner.v: ") + c.problem)
        << c.name;
  }
}

TEST(FieldValueTest, ValuesThatFitAreTakenWhateverWayTheFileWroteThem) {
  int i = 0;
  // A double without a fraction is accepted for an int; 2.5 in the test above is not.
  EXPECT_TRUE(Field(7.0).Value().Get(i));
  EXPECT_EQ(i, 7);
  // The lowest int and, below, the highest uint32_t must pass, which pins the range checks as
  // inclusive at those ends.
  EXPECT_TRUE(Field(-2147483648LL).Value().Get(i));
  EXPECT_EQ(i, std::numeric_limits<int>::min());
  uint32_t u = 0;
  EXPECT_TRUE(Field(4294967295LL).Value().Get(u));
  EXPECT_EQ(u, 4294967295u);
  float f = 0;
  // Just under the largest float, about 3.4028e38, so it must not be taken for an overflow.
  EXPECT_TRUE(Field(3.4e38).Value().Get(f));
  EXPECT_FLOAT_EQ(f, 3.4e38f);
  glm::vec4 colour(0);
  EXPECT_TRUE(Field({0.5, 0.25, 1}).Value().Get(colour));
  EXPECT_EQ(colour, glm::vec4(0.5f, 0.25f, 1, 1)) << "alpha defaults to 1";
  enum class Blend { Alpha = 0, Additive = 1 };
  Blend b = Blend::Alpha;
  EXPECT_TRUE(Field(1).Value().GetEnum(b, {{"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}}));
  EXPECT_EQ(b, Blend::Additive) << "an enumeration by number";
  // Kept in a variable, unlike the temporaries above, because its log is read after the failed
  // call.
  Field bad("Multiply");
  EXPECT_FALSE(bad.Value().GetEnum(b, {{"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}}));
  EXPECT_NE(bad.log.FirstError().find("field Spinner.v: expected one of Alpha, Additive, got \"Multiply\""),
            std::string::npos)
      << bad.log.FirstError();
}

// Inside a field the wording changes from "expected ..." to "<place> must be ...". The field is
// named first, then list items by word and zero-based index, then keys: "burst 1 time" is the
// second burst.
TEST(FieldValueTest, ASpotInsideAStructuredFieldIsNamedFromTheOutsideIn) {
  const auto doc = nlohmann::json::parse(R"({
    "bursts": [{"time": 0}, {"time": -1}],
    "clips": [{"tracks": [{"position": [[0, 0, 0, 0], [1, 2]]}]}, {"length": "long"}],
    "shape": {"type": "Torus"}})");
  ContentLog log("assets/Test/Fx.json");
  const FieldValue fields(doc, log.Top("Fx", "ParticleSystem."));
  const FieldValue clips = fields.Key("clips");
  // All rows are read as a number from 0, so the second half of the message stays the same and
  // only the place differs. AsDocument starts the naming afresh: the key comes quoted after "clip
  // 1:" instead of being joined to the path.
  const struct {
    FieldValue value;
    const char* problem;
  } cases[] = {
      {fields.Key("bursts").Item(1, "burst").Key("time"),
       "field ParticleSystem.bursts: burst 1 time must be a number from 0, got -1"},
      {clips.Item(0, "clip").Key("tracks").Item(0, "track").Key("position").Item(1, "key"),
       "field ParticleSystem.clips: clip 0 track 0 position key 1 must be a number from 0, got [1, 2]"},
      {clips.Item(1, "clip").AsDocument().Key("length"),
       "field ParticleSystem.clips: clip 1: \"length\" must be a number from 0, got \"long\""},
      {fields.Key("shape").Key("type"), "field ParticleSystem.shape: type must be a number from 0, got \"Torus\""},
  };
  for (const auto& c : cases) {
    ContentLog one("assets/Test/Fx.json");
    float unused = 0;
    // ReportingTo redirects the message but keeps the place the value was reached by. The result
    // is not needed; the read is made for its error.
    c.value.ReportingTo(one).Get(unused, Platform::AtLeast(0.0f));
    EXPECT_EQ(one.FirstError(), std::string("assets/Test/Fx.json: node 'Fx', ") + c.problem);
  }
  EXPECT_FALSE(log.Failed()) << "each report went to its own log";
}

}  // namespace
