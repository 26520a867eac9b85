// The animator: triggers and their collapse within a frame, returns to the default state, cross-fades,
// events once per pass, and what broken or missing clips do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/animation/AnimationComponents.h"
#include "platform/render/animation/AnimationEventReceiver.h"
#include "platform/render/animation/Animator.h"
#include "platform/render/animation/SimpleAnimation.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

// Drives animators on small node trees parsed from inline JSON and checks the state names, node
// transforms, recorded events or logged warnings that result. The trigger-collapse test lets time
// pass in whole engine frames; the others that need time call Tick with a chosen step, so the
// expected poses can be worked out by hand. The fixture registers the component types before a
// template names them and owns the engine. Events travel from a clip to an EventLog on the
// animated node or on an ancestor, where they are counted by name.
class EventLog : public Platform::Component, public Platform::AnimationEventReceiver {
 public:
  std::vector<std::string> events;
  void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name ? 1 : 0;
    return n;
  }
};

// An arm that the states move: Idle keeps it at x = 0, Wave swings it to x = 1 and back, Duck drops it.
constexpr const char* FIGURE = R"({
  "name": "Figure",
  "components": [{"type": "EventLog"}, {"type": "Animator", "defaultState": "Idle", "defaultFade": 0,
    "clips": [
      {"name": "Idle", "loop": true, "length": 1,
       "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
      {"name": "Wave", "length": 1, "events": [{"time": 0.5, "name": "Peak"}],
       "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]],
                   "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}]},
      {"name": "Duck", "length": 1, "tracks": [{"path": "Arm", "position": [[0, 0, -1, 0], [1, 0, -1, 0]]}]}
    ]}],
  "children": [{"name": "Arm"}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test and calls SetUp once its engine member exists.
  // The same types are therefore registered again for every test run in one process, and
  // registration has to tolerate that. EventLog must be registered under the exact string the JSON
  // gives as "type".
  void SetUp() override {
    Platform::RegisterAnimationComponents();
    Platform::ComponentRegistry::Register<EventLog>("EventLog");
  }
  // A failed build is recorded with EXPECT, because GoogleTest's fatal ASSERT macros cannot be
  // used in a function that returns a value. The null pointer is still handed to the caller.
  Platform::Node* Build(const char* json) {
    Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Figure");
    EXPECT_NE(n, nullptr);
    return n;
  }
  Platform::Engine _engine{Platform::EngineConfig{}};
};

TEST_F(AnimatorTest, TriggersSetInOneFrameCollapseToTheLastOne) {
  Platform::Node* fig = Build(FIGURE);
  auto* anim = fig->GetComponent<Platform::Animator>();
  _engine.RunFrame();
  EXPECT_EQ(anim->CurrentStateName(), "Idle");

  // FIGURE lists no triggers, so these names are those of its states. Four calls before one frame
  // must leave a single pending trigger, the last one; a queue would still hold entries after the
  // frame.
  anim->SetTrigger("Wave");
  anim->SetTrigger("Duck");
  anim->SetTrigger("Wave");
  anim->SetTrigger("Duck");
  _engine.RunFrame();
  EXPECT_EQ(anim->CurrentStateName(), "Duck");
  EXPECT_EQ(anim->PendingTrigger(), "") << "the collapsed trigger is taken once, not queued";
  // Duck keys y = -1 at both ends and the default fade is 0, so this height does not depend on how
  // far into the clip the frame got.
  EXPECT_NEAR(fig->Find("Arm")->LocalPosition().y, -1.0f, 1e-5f);

  // The reset comes before the next frame, while Wave is still pending. Duck lasts 1 s, so one
  // more frame does not end it and the state can stay as it is.
  anim->SetTrigger("Wave");
  anim->ResetTrigger("Wave");
  _engine.RunFrame();
  EXPECT_EQ(anim->CurrentStateName(), "Duck") << "a reset trigger never fires";
}

TEST_F(AnimatorTest, OnceStateInterpolatesAndReturnsToTheDefaultState) {
  Platform::Node* fig = Build(FIGURE);
  auto* anim = fig->GetComponent<Platform::Animator>();
  Platform::Node* arm = fig->Find("Arm");
  // The trigger is taken inside the next Tick, which also plays its step: after Tick(0.25) Wave
  // stands at 0.25 s, not at 0. There x is halfway from 0 to 1, and the turn of 90 degrees over 1
  // s has reached 22.5.
  anim->SetTrigger("Wave");
  anim->Tick(0.25f);
  EXPECT_NEAR(arm->LocalPosition().x, 0.5f, 1e-4f) << "halfway between the keys at 0 and 0.5";
  EXPECT_NEAR(Platform::Math::Angle(arm->LocalRotation(), Platform::Math::Euler(0, 22.5f, 0)), 0.0f, 0.1f)
      << "rotations are interpolated spherically";
  // Wave is now at 0.75 s of its 1 s and still current; the next step would take it to 1.25 s,
  // past its end.
  anim->Tick(0.5f);
  EXPECT_TRUE(anim->IsInState("Wave"));
  anim->Tick(0.5f);
  EXPECT_TRUE(anim->IsInState("Idle")) << "the clip ended, back to the default state";
  EXPECT_NEAR(arm->LocalPosition().x, 0.0f, 1e-4f);
  // Idle does not key rotation, so the arm goes back to the rotation it had when bound.
  EXPECT_NEAR(Platform::Math::Angle(arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.1f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldPose) {
  // An empty "path" animates the animator's own node. A single key holds its value for the whole
  // clip, so Low is y = 0 and High is y = 2 at any time, and the height shows the blend weight
  // alone.
  Platform::Node* fig = Build(R"({"name": "F", "components": [{"type": "Animator",
      "clips": [{"name": "Low", "loop": true, "length": 1, "tracks": [{"path": "", "position": [[0, 0, 0, 0]]}]},
                {"name": "High", "loop": true, "length": 1, "tracks": [{"path": "", "position": [[0, 0, 2, 0]]}]}],
      "triggers": [{"name": "Up", "state": "High", "fade": 0.5}]}]})");
  auto* anim = fig->GetComponent<Platform::Animator>();
  // Without a "defaultState" the first clip, Low, is the state to fade from. 0.25 s of the 0.5 s
  // fade gives a weight of 0.5, so y = 1.
  anim->SetTrigger("Up");
  anim->Tick(0.25f);
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_NEAR(fig->LocalPosition().y, 1.0f, 1e-4f) << "half-way through the fade";
  anim->Tick(0.5f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(fig->LocalPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilItsFromStateAndSpeedScalesTime) {
  // The clips have no tracks, since states and times are all that is checked. The Jump trigger
  // names no state and leads to the one of its own name; "from" restricts the states it may leave.
  Platform::Node* fig = Build(R"({"name": "F", "components": [{"type": "Animator", "defaultFade": 0,
      "clips": [{"name": "Idle", "loop": true, "length": 1}, {"name": "Walk", "loop": true, "length": 1},
                {"name": "Jump", "length": 1}],
      "triggers": [{"name": "Walk"}, {"name": "Jump", "from": ["Walk"]}]}]})");
  auto* anim = fig->GetComponent<Platform::Animator>();
  // A trigger that the current state does not allow stays pending instead of being dropped.
  anim->SetTrigger("Jump");
  anim->Tick(0.1f);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(anim->PendingTrigger(), "Jump");
  // Play changes the state without a trigger. Jump is still pending and now allowed, so the next
  // Tick takes it and plays its first 0.1 s.
  anim->Play("Walk");
  anim->Tick(0.1f);
  EXPECT_TRUE(anim->IsInState("Jump"));
  anim->SetSpeed(0.5f);
  anim->Tick(1.0f);
  EXPECT_NEAR(anim->NormalizedTime(), 0.6f, 1e-4f) << "0.1 s at full speed, then 1 s at half";
  anim->SetSpeed(0.0f);
  // At full speed these 10 s would run Jump past its length and back to Idle.
  anim->Tick(10.0f);
  EXPECT_TRUE(anim->IsInState("Jump")) << "speed 0 holds the animation";
}

TEST_F(AnimatorTest, EventsFireOncePerPassThroughTheirTime) {
  struct Case {
    const char* name;
    bool loop;
    // Seconds handed to Tick, one call after the other.
    std::vector<float> steps;
    int peaks;
    int starts;
  };
  // Clip of 1 s with an event at 0.5 s (and one at 0, which every pass starts on).
  const Case cases[] = {
      {"small steps", false, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, 1, 1},
      {"one huge step", false, {50.0f}, 1, 1},
      {"step lands on the event", false, {0.5f, 0.5f, 0.5f}, 1, 1},
      {"finished clip stepped on", false, {1.0f, 1.0f, 1.0f}, 1, 1},
      {"loop, two passes and a bit in one step", true, {2.2f}, 2, 3},
      {"loop, small steps into a third pass", true, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, 3, 3},
  };
  // One step of 2.2 s through the loop passes 0, 1 and 2 s for Start and 0.5 and 1.5 s for Peak,
  // hence 3 and 2. Nine steps of 0.3 s end at 2.7 s and pass 2.5 s as well. A once clip stops at
  // its end, so 50 s still gives one of each. An event exactly where one step ends and the next
  // begins must count for one of them, not both.
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"name": "F", "components": [{"type": "EventLog"},
        {"type": "SimpleAnimation", "clips": [{"name": "Swing", "length": 1, "loop": )") +
                             (c.loop ? "true" : "false") +
                             R"(, "events": [{"time": 0, "name": "Start"}, {"time": 0.5, "name": "Peak"}]}]}]})";
    Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Swing");
    ASSERT_NE(n, nullptr) << c.name;
    auto* anim = n->GetComponent<Platform::SimpleAnimation>();
    for (float s : c.steps) anim->Tick(s);
    const auto* log = n->GetComponent<EventLog>();
    EXPECT_EQ(log->Count("Peak"), c.peaks) << c.name;
    EXPECT_EQ(log->Count("Start"), c.starts) << c.name;
    Platform::DestroyImmediate(n);
  }
}

TEST_F(AnimatorTest, EventsReachReceiversOfAnAncestorWhenTheAnimatedNodeHasNone) {
  Platform::Node* fig = Build(R"({"name": "Character", "components": [{"type": "EventLog"}],
      "children": [{"name": "Model", "components": [{"type": "Animator",
        "clips": [{"name": "Throw", "length": 1, "events": [{"time": 0.3, "name": "Shoot"}]}]}]}]})");
  // Throw is the only clip and so plays from the start. The step passes 0.3 s, and as Model has no
  // receiver the event climbs to Character.
  fig->Find("Model")->GetComponent<Platform::Animator>()->Tick(0.5f);
  EXPECT_EQ(fig->GetComponent<EventLog>()->Count("Shoot"), 1);
}

TEST_F(AnimatorTest, BadClipResourcesWarnOnceAndTheAnimatorGoesOn) {
  // Declared ahead of the loop so that the written resources exist whenever a template loads them.
  // Anim/Missing is never written, the position key in Anim/Broken has three numbers instead of
  // four, and Anim/NotJson breaks off in the middle.
  TestSupport::TempAssets assets;
  assets.Write("Anim/Broken", R"({"length": 1, "tracks": [{"path": "Arm", "position": [[0, 1, 2]]}]})");
  assets.Write("Anim/NotJson", R"({"length": )");
  const struct {
    const char* resource;
    const char* expect;
  } cases[] = {
      {"Anim/Missing", "missing resource 'Anim/Missing'"},
      {"Anim/Broken", "track 0 position key 0 must be [t, x, y, z]"},
      {"Anim/NotJson", "not valid JSON"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so the counts below start from zero.
    Platform::Log::Capture capture;
    const std::string json = std::string(R"({"name": "F", "components": [{"type": "Animator",
        "defaultState": "Idle", "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Hurt", "resource": ")") +
                             c.resource + R"("}]}]})";
    Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/F");
    ASSERT_NE(n, nullptr) << c.resource << ": a missing clip is no reason to lose the figure";
    // This has to be an ASSERT: the next line takes the front entry, which needs one to exist.
    ASSERT_EQ(capture.Count(Platform::Log::Level::Warning), 1u) << c.resource;
    const std::string& text = capture.Entries().front().text;
    EXPECT_NE(text.find(c.resource), std::string::npos) << text;
    EXPECT_NE(text.find(c.expect), std::string::npos) << text;
    EXPECT_NE(text.find("'F'"), std::string::npos) << "names the node: " << text;

    auto* anim = n->GetComponent<Platform::Animator>();
    // Entering the state without a clip must neither hold the animator there nor log again; the
    // one warning belongs to loading.
    anim->SetTrigger("Hurt");
    anim->Tick(0.1f);
    anim->Tick(0.1f);
    EXPECT_TRUE(anim->IsInState("Idle")) << "a state without its clip ends at once";
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
    Platform::DestroyImmediate(n);
  }
}

TEST_F(AnimatorTest, ClipResourcesAreSharedAndUnknownNamesAreReported) {
  TestSupport::TempAssets assets;
  assets.Write("Anim/Nod", R"({"length": 1, "tracks": [{"path": "Head", "rotation": [[0, 0, 0, 0], [1, 40, 0, 0]]},
                                                        {"path": "Hat", "position": [[0, 0, 1, 0]]}]})");
  // Both returned handles live until the comparison is done, so equal addresses mean one shared
  // clip, not memory used twice in a row.
  EXPECT_EQ(Platform::AnimationClipLibrary::Load("Anim/Nod").get(),
            Platform::AnimationClipLibrary::Load("Anim/Nod").get());

  Platform::Log::Capture capture;
  Platform::Node* fig = Build(R"({"name": "F", "children": [{"name": "Head"}],
      "components": [{"type": "Animator", "clips": ["Anim/Nod"]}]})");
  // F has a Head but no Hat. The track that finds no node costs one warning, and the other track
  // still plays.
  ASSERT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_NE(capture.Entries()[0].text.find("'Hat'"), std::string::npos) << "names the missing path";
  auto* anim = fig->GetComponent<Platform::Animator>();
  EXPECT_TRUE(anim->IsInState("Nod")) << "a resource clip is named after its path";
  // Head turns 40 degrees over 1 s, so 20 at half the clip.
  anim->Tick(0.5f);
  EXPECT_NEAR(Platform::Math::Angle(fig->Find("Head")->LocalRotation(), Platform::Math::Euler(20, 0, 0)), 0.0f, 0.1f);

  // The missing Hat already counted as one warning, so a total of two means the second call added
  // none.
  anim->SetTrigger("Dance");
  anim->SetTrigger("Dance");
  EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 2u) << "an unknown trigger is reported once";
  EXPECT_TRUE(anim->IsInState("Nod"));
}

TEST_F(AnimatorTest, BadGraphsAndInlineClipsFailTheTemplateNamingTheField) {
  const struct {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"type": "Animator", "clips": [{"name": "A", "length": -1}]})", "clips: clip 0: \"length\""},
      {R"({"type": "Animator", "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "B"}]})", "plays clip 'B'"},
      {R"({"type": "Animator", "clips": [{"name": "A"}], "triggers": [{"name": "T", "state": "Nope"}]})",
       "leads to 'Nope'"},
      {R"({"type": "Animator", "clips": [{"name": "A", "length": 1, "events": [{"time": 2, "name": "E"}]}]})",
       "past the clip's length"},
  };
  // Unlike a broken clip resource, a mistake in the template's own JSON yields no node at all, and
  // the reason comes back through the error string.
  for (const auto& c : cases) {
    Platform::Log::Capture capture;
    std::string error;
    const std::string json = std::string(R"({"name": "F", "components": [)") + c.json + "]}";
    EXPECT_EQ(Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/F", nullptr, &error), nullptr);
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

}  // namespace
