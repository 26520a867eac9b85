// Damaged content of every kind a template pulls in: numbers that do not fit, wrong kinds, and data
// nested deep enough to exhaust the stack. Each must end as one message naming the file and the
// node and field (or line), and the game goes on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Render.h"
#include "platform/render/animation/AnimationComponents.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"
#include "support/TempAssets.h"

namespace {

using Platform::Log::Level;

// Joins n copies of s; zero gives an empty text. n must not be negative, because the cast to
// size_t would turn it into a huge size to reserve.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// {"name": "N", "children": [ ... ]} nested levels deep, as text.
std::string NestedChildren(int levels) {
  // One level of children is two levels of JSON, an object and an array, written in 27 characters.
  // The limit of 1024 JSON levels is used up after 512 repeats, or 13824 characters, so the error
  // is at column 13825. With 300 repeats the text has 601 levels and parses, and the limit of 256
  // node levels stops it instead.
  return Repeat(R"({"name": "N", "children": [)", levels) + R"({"name": "Leaf"})" + Repeat("]}", levels);
}

// Wraps one component in a node called Crate, which is why the expected messages say node 'Crate'.
std::string Template(const std::string& component) { return R"({"name": "Crate", "components": [)" + component + "]}"; }

class TemplatesTest : public ::testing::Test {
 protected:
  // The rows use component types from these groups, such as MeshRenderer, ParticleSystem, Animator
  // and UIAnimation. Left unregistered, a type would fail as unknown before its damaged field was
  // read.
  void SetUp() override {
    Platform::Render::RegisterComponents();
    Platform::RegisterParticleComponents();
    Platform::RegisterAnimationComponents();
    Platform::UI::RegisterComponents();
  }
  // Joins the captured entries so that an expected piece is found whichever entry holds it, and so
  // that a failure can print them together.
  static std::string AllText(const Platform::Log::Capture& capture) {
    std::string text;
    for (const auto& e : capture.Entries()) text += e.text + "\n";
    return text;
  }
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
};

TEST_F(TemplatesTest, DamagedFilesEndAsOneMessageNamingFileAndField) {
  // Left open on purpose: a row appends the index list and the closing brace. One of them uses
  // 4294967296, which cut to 32 bits would be 0, a vertex that exists, so the damage would go
  // unnoticed without a range check.
  const std::string mesh = R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "indices": )";
  // The two large numbers fail at different stages. 1e999 overflows a double, so the parser
  // rejects the file and no field of it can be read. 1e300 fits a double, parses, and is refused
  // only where it should go into a float, so that message can name the field.
  const struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // resource path, text; the first is loaded
    bool loads;  // soft problems cost one field, and the template still loads
    // Pieces that must all occur somewhere in the log; their order is not checked.
    std::vector<std::string> expect;
  } cases[] = {
      {"1e999 in a scene",
       {{"Scenes/Big", R"({"roots": [{"name": "A", "position": [0, 1e999, 0]}]})"}},
       false,
       {"Scenes/Big.json", "not valid JSON", "number overflow parsing '1e999'"}},
      {"1e999 in a template",
       {{"Test/Big", Template(R"({"type": "ParticleSystem", "duration": 1e999})")}},
       false,
       {"Test/Big.json", "not valid JSON", "1e999"}},
      {"1e999 in a material file",
       {{"Test/Crate", Template(R"({"type": "MeshRenderer", "mesh": "box", "material": "Mats/Big"})")},
        {"Mats/Big", R"({"color": [1e999, 0, 0]})"}},
       true,
       {"assets/Test/Crate.json: node 'Crate', field MeshRenderer.material: ", "Mats/Big.json", "1e999",
        "using plain white"}},
      {"1e999 in a clip file",
       {{"Test/Crate", Template(R"({"type": "Animator", "clips": ["Anim/Big"]})")},
        {"Anim/Big", R"({"length": 1e999})"}},
       true,
       {"Anim/Big.json", "1e999", "'Crate'"}},
      {"1e999 in a mesh file",
       {{"Test/Crate", Template(R"({"type": "MeshRenderer", "mesh": {"resource": "Meshes/Big"}})")},
        {"Meshes/Big", mesh + R"([0, 1, 2], "normals": [[0, 0, 1e999]]})"}},
       true,
       {"node 'Crate', field MeshRenderer.mesh: resource ", "Meshes/Big.json", "1e999", "drawing nothing"}},
      {"1e20 into an int",
       {{"Test/Crate", Template(R"({"type": "ParticleSystem", "maxParticles": 1e20})")}},
       false,
       {"assets/Test/Crate.json: node 'Crate', field ParticleSystem.maxParticles: "
        "expected a whole number from 1 to 10000, got 1e+20"}},
      {"-1 into an unsigned",
       {{"Test/Crate", Template(R"({"type": "ParticleSystem", "randomSeed": -1})")}},
       false,
       {"node 'Crate', field ParticleSystem.randomSeed: expected a whole number from 0 to 4294967295, got -1"}},
      {"a layer past 32 bits",
       {{"Test/Crate", R"({"name": "Crate", "layer": 4294967297})"}},
       false,
       {"assets/Test/Crate.json: node 'Crate', field layer: expected a whole number from 0 to 31, got 4294967297"}},
      {"NaN as a text in a position",
       {{"Test/Crate", R"({"name": "Crate", "children": [{"name": "Lid", "position": ["NaN", 0, 0]}]})"}},
       false,
       {"node 'Crate/Lid', field position: expected [x, y, z], got [\"NaN\", 0, 0]"}},
      {"a text where a number goes",
       {{"Test/Crate", Template(R"({"type": "Camera", "fieldOfView": "wide"})")}},
       false,
       {"node 'Crate', field Camera.fieldOfView: expected a number, got \"wide\""}},
      {"1e300 into a float of an inline clip",
       {{"Test/Crate", Template(R"({"type": "Animator", "clips": [{"name": "A", "length": 1e300}]})")}},
       false,
       {"field Animator.clips: clip 0: \"length\" must be a finite number from 0, got 1e+300"}},
      {"an index past 32 bits in an inline mesh",
       {{"Test/Crate", Template(R"({"type": "MeshRenderer", "mesh": )" + mesh + R"([0, 1, 4294967296]}})")}},
       true,
       {"field MeshRenderer.mesh: indices item 2 must be a whole number from 0 to 4294967295, got 4294967296; drawing "
        "nothing"}},
      {"1e300 in a colour gradient",
       {{"Test/Crate", Template(R"({"type": "ParticleSystem", "colorOverLifetime": [[0, 1e300, 1, 1]]})")}},
       false,
       {"field ParticleSystem.colorOverLifetime: key 0 number 1 must be a finite number, got 1e+300"}},
      {"1e300 in a UI animation",
       {{"Test/Crate", Template(R"({"type": "UIAnimation", "alpha": [[0, 1e300]]})")}},
       false,
       {"field UIAnimation.alpha: key 0 value must be a finite number, got 1e+300"}},
      {"an unknown key inside a field",
       {{"Test/Crate", Template(R"({"type": "ParticleSystem", "shape": {"radius": 1, "radus": 2}})")}},
       false,
       {"field ParticleSystem.shape: the shape has no key 'radus' (known: type, radius, angle, randomizeDirection, "
        "emitFromShell)"}},
      {"100000 nested children",
       {{"Test/Deep", NestedChildren(100000)}},
       false,
       {"Test/Deep.json", "nests deeper than 1024 levels at line 1, column 13825"}},
      {"300 nested children",
       {{"Test/Deep", NestedChildren(300)}},
       false,
       {"assets/Test/Deep.json: node 'N/N/N/N/", "children nested deeper than 256 levels"}},
      {"100000 nested arrays in a material",
       {{"Test/Crate", Template(R"({"type": "MeshRenderer", "mesh": "box", "material": "Mats/Deep"})")},
        {"Mats/Deep", R"({"color": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"}},
       true,
       {"node 'Crate', field MeshRenderer.material: ", "Mats/Deep.json", "nests deeper than 1024 levels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [path, text] : c.files) _assets.Write(path, text);
    const std::string& path = c.files.front().first;
    // Starts anew for each row, after its files are written, so the count below covers just this
    // load.
    Platform::Log::Capture capture;
    bool loaded = false;
    // Tests for a leading "Scenes/". Scene files hold a list of roots and have to be built into a
    // scene, whereas the other paths give a single node. Cutting off those 7 characters turns
    // "Scenes/Big" into the scene name "Big".
    if (path.rfind("Scenes/", 0) == 0) {
      loaded = Platform::Templates::BuildScene(path, _engine.GetWorld().CreateScene(path.substr(7)));
    } else if (Platform::Node* n = Platform::Templates::Instantiate(path)) {
      loaded = true;
      // Removed at once so that nodes do not pile up from row to row. The log is read afterwards,
      // so a message logged during destruction would count as well.
      Platform::DestroyImmediate(n);
    }
    EXPECT_EQ(loaded, c.loads);
    const std::string text = AllText(capture);
    // Damage that costs one field must appear as a single warning, and damage that stops the load
    // as a single error.
    EXPECT_EQ(capture.Count(c.loads ? Level::Warning : Level::Error), 1u) << text;
    for (const std::string& e : c.expect)
      EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text;
  }
}

TEST_F(TemplatesTest, NestingIsCappedWhereverItComesFrom) {
  // A chain of templates, each the child of the one before, grows the tree one level a file.
  for (int i = 0; i < 300; ++i)
    _assets.Write("Chain/T" + std::to_string(i), R"({"name": "T)" + std::to_string(i) +
                                                     R"(", "children": [{"template": "Chain/T)" +
                                                     std::to_string(i + 1) + R"("}]})");
  // Closes the chain, so depth is its only problem. T0 to T255 already make 256 levels of nodes,
  // and the child of T255 would be level 257, which is why T255.json is the file named.
  _assets.Write("Chain/T300", R"({"name": "End"})");
  // A chain of templates whose roots are references grows nothing but the nesting of templates.
  for (int i = 0; i < 300; ++i)
    _assets.Write("Chain/R" + std::to_string(i), R"({"template": "Chain/R)" + std::to_string(i + 1) + R"("})");
  // Closes the second chain likewise. R256 is reached through 256 references, so the step to R257
  // is the one refused. No file on the way gives a name, hence node '(root)' in the message.
  _assets.Write("Chain/R300", R"({"name": "End"})");

  // Built and moved level by level: copying a value this deep would itself recurse too far.
  nlohmann::json children = {{"name", "Leaf"}};
  // This tree skips the parser and its limit on JSON levels, so the builder's own limit on
  // children has to stop it.
  for (int i = 0; i < 100000; ++i) {
    nlohmann::json parent = {{"name", "N"}, {"children", nlohmann::json::array()}};
    // Moving hands over the inner tree without walking it, and the next line takes the new parent
    // over in the same way.
    parent["children"].push_back(std::move(children));
    children = std::move(parent);
  }
  // Wraps the number 1 in 100000 arrays, working from the inside out, so that no step touches more
  // than the outermost level.
  auto deepArrays = [] {
    nlohmann::json a = 1;
    for (int i = 0; i < 100000; ++i) {
      // An explicit empty array followed by push_back leaves no doubt about the nesting, which a
      // braced list could.
      nlohmann::json outer = nlohmann::json::array();
      outer.push_back(std::move(a));
      a = std::move(outer);
    }
    // A returned local is moved or built in place, so the deep value is not copied here either.
    return a;
  };
  nlohmann::json deepMaterial = nlohmann::json::parse(
      R"({"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "box", "material": {}}]})");
  // The result is a temporary and is moved into the slot that the parsed text left open. Color is
  // then a list with one item, and the message must describe it by that count, since printing the
  // content would mean descending through all the levels.
  deepMaterial["components"][0]["material"]["color"] = deepArrays();
  nlohmann::json deepMesh = nlohmann::json::parse(
      R"({"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": {"indices": [0, 1, 2]}}]})");
  // Here the outermost array passes as the list of vertices, so the fault is found one level
  // further in: item 0 is itself a list of one item.
  deepMesh["components"][0]["mesh"]["vertices"] = deepArrays();

  const struct {
    const char* name;
    // A pointer, because holding the value in the table would copy it and recurse through its full
    // depth.
    const nlohmann::json* json;  // nullptr: the resource
    // For a value in memory this is only the name used in messages, so they start with
    // "Test/Memory:" and not with a path under assets/.
    const char* resource;
    bool loads;
    std::vector<std::string> expect;
  } cases[] = {
      {"templates nested as children",
       nullptr,
       "Chain/T0",
       false,
       {"assets/Chain/T255.json: node 'T255': children nested deeper than 256 levels"}},
      {"templates nested as roots",
       nullptr,
       "Chain/R0",
       false,
       {"assets/Chain/R256.json: node '(root)': templates nested deeper than 256 levels", "at 'Chain/R257'"}},
      {"100000 nested children in memory",
       &children,
       "Test/Memory",
       false,
       {"Test/Memory: node 'N/N/N/", "children nested deeper than 256 levels"}},
      {"100000 nested arrays in a material in memory",
       &deepMaterial,
       "Test/Memory",
       true,
       {"Test/Memory: node 'Crate', field MeshRenderer.material: color must be [r, g, b] or [r, g, b, a], got a list "
        "of 1 item"}},
      {"100000 nested arrays in a mesh in memory",
       &deepMesh,
       "Test/Memory",
       true,
       {"Test/Memory: node 'Crate', field MeshRenderer.mesh: vertices item 0 must be [x, y, z], got a list of 1 item"}},
  };
  // Both forms of input must end alike: one message at the level that fits, with the process still
  // running for the next row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::Log::Capture capture;
    Platform::Node* n = c.json ? Platform::Templates::InstantiateJson(*c.json, c.resource)
                               : Platform::Templates::Instantiate(c.resource);
    EXPECT_EQ(n != nullptr, c.loads);
    if (n) Platform::DestroyImmediate(n);
    const std::string text = AllText(capture);
    // Node paths in these messages can run through hundreds of levels, so the printed text is cut
    // to 2000 characters. The checks themselves use the full text.
    EXPECT_EQ(capture.Count(c.loads ? Level::Warning : Level::Error), 1u) << text.substr(0, 2000);
    for (const std::string& e : c.expect)
      EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text.substr(0, 2000);
  }
}

}  // namespace
