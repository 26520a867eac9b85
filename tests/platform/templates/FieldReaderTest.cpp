// A component's authored fields read through the one reader: the one-line reads, nested lists of
// objects, fields whose problems cost only themselves, and unknown keys at every level.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

using Platform::FieldReader;
using Platform::FieldValue;

// A component with one field for each way of reading: ranged numbers, an enumeration, a reference,
// a list of objects and a soft field. The defaults matter, because the tests use them to tell a
// field that was kept from one that was read.
class Turret : public Platform::Component {
 public:
  enum class Mode { Once, Loop };
  struct Stop {
    float time = 0.0f;
    glm::vec3 at{0.0f};
  };
  float speed = 1.0f;
  int shots = 3;
  Mode mode = Mode::Once;
  Platform::Ref<Platform::Node> target;
  std::vector<Stop> stops;
  std::string look = "plain";

  // The order of these reads is visible outside: the unknown-field message lists the known names
  // as speed, shots, mode, target, stops, look. Adding, renaming or moving a read changes that
  // expected text.
  void ReadFields(FieldReader& f) override {
    f.Read("speed", speed, Platform::AtLeast(0.0f));
    f.Read("shots", shots, Platform::Between(1, 64));
    f.ReadEnum("mode", mode, {{"Once", Mode::Once}, {"Loop", Mode::Loop}});
    f.ReadRef("target", target);
    // Runs per item with a reader of its own. The word "stop" plus the index starts the item's
    // messages, as in "stop 0 time must be a number from 0, got -2". An unknown key such as "tiem"
    // is expected to be reported although the lambda makes no check for it.
    f.ReadObjects("stops", "stop", [&](FieldReader& s, size_t) {
      Stop stop;
      s.Read("time", stop.time, Platform::AtLeast(0.0f));
      s.Read("at", stop.at);
      // Results of the reads are not tested here. A key that is left out keeps its default, so
      // {"time": 1} gives a stop at (0, 0, 0), while a bad value is expected to fail the whole
      // template.
      stops.push_back(stop);
    });
    f.ReadSoftly("look", "kept plain", [&](const FieldValue& v) {
      std::string l;
      // A failed Get has already reported the wrong kind, so returning at once keeps it to one
      // message. Expected below is for texts that read well but are not among the allowed ones;
      // look is then left as it was.
      if (!v.Get(l)) return;
      if (l == "plain" || l == "shiny")
        look = l;
      else
        v.Expected("\"plain\" or \"shiny\"");
    });
  }
};

class FieldReaderTest : public ::testing::Test {
 protected:
  // Templates find the component by this name, so it must be registered before a test instantiates
  // one. The fixture's members, the engine among them, already exist when SetUp runs.
  void SetUp() override { Platform::ComponentRegistry::Register<Turret>("Turret"); }
  // Declared before _assets, so the engine is constructed first and destroyed last.
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(FieldReaderTest, AComponentReadsItsFieldsInALineEach) {
  // Covers the lenient spellings along with the plain ones: 7.0 for an int, and a second stop
  // without "at".
  _assets.Write("Test/Gun", R"({"name": "Gun", "children": [{"name": "Barrel"}], "components": [{"type": "Turret",
      "speed": 2.5, "shots": 7.0, "mode": "Loop", "target": "Barrel", "look": "shiny",
      "stops": [{"time": 0.5, "at": [1, 2, 3]}, {"time": 1}]}]})");
  Platform::Node* n = Platform::Templates::Instantiate("Test/Gun");
  ASSERT_NE(n, nullptr);
  const auto* t = n->GetComponent<Turret>();
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_EQ(t->shots, 7) << "a whole number written as 7.0";
  EXPECT_EQ(t->mode, Turret::Mode::Loop);
  EXPECT_EQ(t->target.Get(), n->Find("Barrel"));
  EXPECT_EQ(t->look, "shiny");
  ASSERT_EQ(t->stops.size(), 2u);
  EXPECT_EQ(t->stops[0].at, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(t->stops[1].time, 1.0f);
}

TEST_F(FieldReaderTest, EveryProblemNamesFileNodeAndField) {
  // Two rows nest this template, whose target leads nowhere. One expects the message to name
  // Sub.json although Gun.json was loaded; the other has the bad key "colour" beside the reference
  // and still expects a single message, so Sub's own problem must not add a second.
  _assets.Write("Test/Sub", R"({"name": "Sub", "components": [{"type": "Turret", "target": "Nope"}]})");
  const struct {
    const char* name;
    const char* json;
    bool loads;  // a soft field costs itself only
    const char* message;
  } cases[] = {
      {"unknown field", R"({"name": "Gun", "components": [{"type": "Turret", "sped": 3}]})", false,
       "assets/Test/Gun.json: node 'Gun', field Turret.sped: Turret has no field 'sped' "
       "(known: speed, shots, mode, target, stops, look)"},
      {"unknown key in a list item",
       R"({"name": "Gun", "components": [{"type": "Turret", "stops": [{}, {"tiem": 1}]}]})", false,
       "assets/Test/Gun.json: node 'Gun', field Turret.stops: stop 1 has no key 'tiem' (known: time, at)"},
      {"a list item of the wrong kind", R"({"name": "Gun", "components": [{"type": "Turret", "stops": [3]}]})", false,
       "assets/Test/Gun.json: node 'Gun', field Turret.stops: stop 0 must be an object, got 3"},
      {"a value out of range in a list item",
       R"({"name": "Gun", "components": [{"type": "Turret", "stops": [{"time": -2}]}]})", false,
       "assets/Test/Gun.json: node 'Gun', field Turret.stops: stop 0 time must be a number from 0, got -2"},
      {"an enumeration by a wrong name", R"({"name": "Gun", "components": [{"type": "Turret", "mode": "Twice"}]})",
       false, "assets/Test/Gun.json: node 'Gun', field Turret.mode: expected one of Once, Loop, got \"Twice\""},
      {"a reference that is no path", R"({"name": "Gun", "components": [{"type": "Turret", "target": 5}]})", false,
       "assets/Test/Gun.json: node 'Gun', field Turret.target: expected a path text, got 5"},
      {"a reference into nothing, in a nested template", R"({"name": "Gun", "children": [{"template": "Test/Sub"}]})",
       false, "assets/Test/Sub.json: node 'Sub', field Turret.target: refers to 'Nope', which is not in the template"},
      {"the enabled flag", R"({"name": "Gun", "components": [{"type": "Turret", "enabled": "yes"}]})", false,
       "assets/Test/Gun.json: node 'Gun', field Turret.enabled: expected true or false, got \"yes\""},
      {"unknown node key", R"({"name": "Gun", "colour": [1, 0, 0]})", false,
       "assets/Test/Gun.json: node 'Gun', field colour: a node has no field 'colour' "
       "(known: name, layer, active, position, rotation, scale, components, children)"},
      {"unknown key of a template reference", R"({"name": "Gun", "children": [{"template": "Test/Sub", "colour": 1}]})",
       false,
       "assets/Test/Gun.json: node 'Gun/Sub', field colour: a template reference has no field 'colour' "
       "(known: template, name, layer, active, position, rotation, scale, components, children)"},
      {"a soft field", R"({"name": "Gun", "components": [{"type": "Turret", "look": "gold"}]})", true,
       "assets/Test/Gun.json: node 'Gun', field Turret.look: expected \"plain\" or \"shiny\", got \"gold\"; kept "
       "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one path, so Instantiate has to see the text just written; content kept from
    // an earlier row would give that row's message instead.
    _assets.Write("Test/Gun", c.json);
    Platform::Log::Capture capture;
    std::string error;
    Platform::Node* n = Platform::Templates::Instantiate("Test/Gun", nullptr, &error);
    EXPECT_EQ(n != nullptr, c.loads);
    // One problem must give one entry, with no follow-up messages. This is an assertion because
    // the next line indexes the list, and its failure ends the whole test, not just the row.
    ASSERT_EQ(capture.Entries().size(), 1u);
    const std::string& text = capture.Entries()[0].text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    if (n) {
      // The refused "gold" must not have reached the field, so the default is still there.
      EXPECT_EQ(n->GetComponent<Turret>()->look, "plain");
      Platform::DestroyImmediate(n);
    } else {
      // A failed load must hand the caller the same message through the error argument as it logs.
      // For the soft row only the log is checked.
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

TEST_F(FieldReaderTest, FilesOtherThanTemplatesNameTheirTopKeysAsFields) {
  Platform::ContentLog log("assets/Common/Materials/Odd.json");
  const auto doc = nlohmann::json::parse(R"({"color": [1, 0, 0], "shine": 1, "owner": "Body"})");
  // Top is called without a node or prefix, so messages go straight from the file to "field
  // owner". The second argument is the subject of the unknown-key message: "a material has no
  // field 'shine'".
  FieldReader f(FieldValue(doc, log.Top()), "a material");
  glm::vec4 color(0);
  EXPECT_TRUE(f.Read("color", color));
  Platform::Ref<Platform::Node> owner;
  // Outside a template there is no tree to resolve a path in, so even a well-formed text like
  // "Body" is an error here.
  f.ReadRef("owner", owner);
  EXPECT_EQ(log.FirstError(),
            "assets/Common/Materials/Odd.json: field owner: is a reference, and references only exist in templates");
  // FirstError returns the earliest problem, so each part of the test needs a fresh log; reusing
  // the first would bring back the reference error.
  Platform::ContentLog unknown("assets/Common/Materials/Odd.json");
  FieldReader g(FieldValue(doc, unknown.Top()), "a material");
  g.Read("color", color);
  g.Read("owner", color);
  // "shine" is unread too, but the wrong kind of "owner" was reported earlier and stays the first
  // error.
  g.CheckAllRead();
  EXPECT_NE(unknown.FirstError().find("field owner: expected [r, g, b] or [r, g, b, a], got \"Body\""),
            std::string::npos)
      << unknown.FirstError();
  Platform::ContentLog third("assets/Common/Materials/Odd.json");
  FieldReader h(FieldValue(doc, third.Top()), "a material");
  h.Read("color", color);
  // Asking for the value without converting it is enough to make "owner" a known key. CheckAllRead
  // then objects to "shine" alone and lists color and owner in the order they were asked for.
  h.Value("owner");
  h.CheckAllRead();
  EXPECT_EQ(third.FirstError(),
            "assets/Common/Materials/Odd.json: field shine: a material has no field 'shine' (known: color, owner)");
}

}  // namespace
