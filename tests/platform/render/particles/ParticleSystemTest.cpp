// Particle systems: bursts and rates, lifetimes, simulation speed, children, stop actions, trails,
// determinism and the errors authored fields can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/Templates.h"

namespace {

using Platform::ParticleSystem;

// Creates particle systems from JSON fields, advances them and checks particle counts, positions
// and whether they are playing or alive. Time comes from engine frames of 1/60 s, except for one
// long step passed straight to Simulate, so the frame counts in the tests are chosen to fall just
// before or after a lifetime, delay or duration. Nodes are moved or switched between frames, and
// the next frame shows how the system reacts.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::RegisterParticleComponents(); }
  // A node with one particle system of the given fields.
  Platform::Node* Make(const std::string& fields, Platform::Node* parent = nullptr) {
    // The fields are placed after a comma inside the component object, so they must hold at least
    // one field and no trailing comma.
    const std::string json = R"({"name": "Fx", "components": [{"type": "ParticleSystem", )" + fields + "}]}";
    Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Fx", parent);
    EXPECT_NE(n, nullptr) << fields;
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) _engine.RunFrame();
  }
  Platform::Engine _engine{Platform::EngineConfig{}};
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
  Platform::Node* n = Make(R"("duration": 1, "looping": false, "rateOverTime": 0, "startLifetime": 0.5,
                              "startSpeed": 2, "shape": {"type": "Point"}, "bursts": [{"time": 0, "count": 25}])");
  auto* ps = n->GetComponent<ParticleSystem>();
  EXPECT_TRUE(ps->IsPlaying()) << "playOnAwake";
  // A burst at time 0 is emitted in the very first frame.
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 25);
  Frames(26);  // 0.45 s
  EXPECT_EQ(ps->ParticleCount(), 25);
  // The system simulates in local space and emits from a point, so the distance from the origin is
  // speed times age.
  for (int i = 0; i < ps->ParticleCount(); ++i)
    EXPECT_NEAR(glm::length(ps->GetParticle(i).position), 2.0f * ps->GetParticle(i).age, 1e-3f) << "flies at its speed";
  Frames(6);  // 0.55 s
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsPlaying()) << "the duration has not run out";
  // 63 frames in all, about 1.05 s, which passes the duration of 1 s. Playing follows the duration
  // and not the particles, which were gone long before; being alive needs one or the other.
  Frames(30);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmissionCounts) {
  // The lifetimes given outlast the frames run, so the counts show emission alone. The
  // once-per-cycle case runs 114 frames, 1.9 s, which is four cycles of 0.5 s started and the last
  // burst at 1.75 s passed: 4 * (3 + 1) = 16. The delay of 0.5 s lies between 29 frames (0.48 s)
  // and 32 frames (0.53 s). A burst set exactly at the end of a once system still fires.
  const struct {
    const char* name;
    const char* fields;
    int frames;
    int expected;
    int tolerance;  // a rate accumulates float time, so its last particle may round either way
  } cases[] = {
      {"rate over one second", R"("duration": 1, "looping": false, "rateOverTime": 60, "startLifetime": 5)", 70, 60, 1},
      {"max particles caps it", R"("rateOverTime": 1000, "maxParticles": 50, "startLifetime": 5)", 30, 50, 0},
      {"burst once per cycle", R"("duration": 0.5, "rateOverTime": 0, "startLifetime": 10,
                                   "bursts": [{"time": 0, "count": 3}, {"time": 0.25, "count": 1}])",
       114, 16, 0},
      {"burst count range", R"("rateOverTime": 0, "bursts": [{"count": [2, 4]}])", 3, 3, 1},
      {"absurd burst count", R"("rateOverTime": 0, "maxParticles": 10, "bursts": [{"count": 1e12}])", 2, 10, 0},
      {"start delay", R"("startDelay": 0.5, "rateOverTime": 0, "bursts": [{"count": 4}])", 29, 0, 0},
      {"after the start delay", R"("startDelay": 0.5, "rateOverTime": 0, "bursts": [{"count": 4}])", 32, 4, 0},
      {"burst at the end of a once system", R"("duration": 0.5, "looping": false, "rateOverTime": 0,
                                              "startLifetime": 5, "bursts": [{"time": 0.5, "count": 7}])",
       40, 7, 0},
  };
  for (const auto& c : cases) {
    Platform::Node* n = Make(c.fields);
    Frames(c.frames);
    // A tolerance of 0 makes this an exact comparison. The burst range of 2 to 4 is written as 3
    // with a tolerance of 1.
    EXPECT_NEAR(n->GetComponent<ParticleSystem>()->ParticleCount(), c.expected, c.tolerance) << c.name;
    // Removed before the next case, so that later frames do not go on simulating it.
    Platform::DestroyImmediate(n);
  }
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTimeAndAHitchCannotFloodBursts) {
  // The duration of 5 keeps a looping system from firing its burst a second time during the test.
  Platform::Node* n = Make(R"("rateOverTime": 0, "startLifetime": 0.5, "bursts": [{"count": 10}], "duration": 5)");
  auto* ps = n->GetComponent<ParticleSystem>();
  ps->SetSimulationSpeed(0.5f);
  Frames(54);  // 0.9 s of frames, 0.45 s of the system's time
  EXPECT_EQ(ps->ParticleCount(), 10);
  // 66 frames are 1.1 s, or 0.55 s at half speed, just past the lifetime of 0.5 s.
  Frames(12);
  EXPECT_EQ(ps->ParticleCount(), 0);

  Platform::Node* loop = Make(R"("duration": 0.01, "rateOverTime": 0, "startLifetime": 100, "maxParticles": 1000,
                                 "bursts": [{"count": 2}])");
  auto* lps = loop->GetComponent<ParticleSystem>();
  // 1000 s would span 100000 cycles of 0.01 s. The step stops at the cycle limit instead, with 2
  // particles for each cycle. The expected count holds while it stays within maxParticles, so the
  // limit can be at most 500 here.
  lps->Simulate(1000.0f);
  EXPECT_EQ(lps->ParticleCount(), 2 * ParticleSystem::MAX_CYCLES_PER_STEP);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems) {
  const char* json = R"({"name": "Fx", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "rateOverTime": 30, "startLifetime": 1}],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "rateOverTime": 30, "startLifetime": 1}]}]})";
  Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Fx");
  ASSERT_NE(n, nullptr);
  auto* root = n->GetComponent<ParticleSystem>();
  auto* child = n->Find("Sparks")->GetComponent<ParticleSystem>();
  // Neither system plays on awake, so these frames must leave both idle until Play is called on
  // the root.
  Frames(5);
  EXPECT_FALSE(root->IsAlive());
  root->Play();
  EXPECT_TRUE(child->IsPlaying());
  // About 0.17 s at 30 particles per second, enough for the child to have emitted several.
  Frames(10);
  EXPECT_GT(child->ParticleCount(), 0);

  root->Stop();
  EXPECT_FALSE(child->IsEmitting());
  // The particles live for 1 s and are at most 10 frames old, so none can die in the next two
  // frames and an unchanged count means no emission.
  const int left = child->ParticleCount();
  Frames(2);
  EXPECT_EQ(child->ParticleCount(), left) << "stopped systems emit no more; the particles live on";
  EXPECT_TRUE(root->IsAlive());
  root->Clear();
  EXPECT_EQ(child->ParticleCount(), 0);
  // The root is asked again after one more frame, once both systems are stopped and empty.
  Frames(1);
  EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, SwitchedOnAgainItStartsOverAndStopActionsRun) {
  Platform::Node* n = Make(R"("duration": 0.2, "looping": false, "rateOverTime": 0, "startLifetime": 0.2,
                              "bursts": [{"count": 5}])");
  auto* ps = n->GetComponent<ParticleSystem>();
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 5);
  // Switching off must drop the particles and take the system out of the active list at once, with
  // no frame in between.
  n->SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(std::find(ParticleSystem::ActiveSystems().begin(), ParticleSystem::ActiveSystems().end(), ps) ==
              ParticleSystem::ActiveSystems().end())
      << "a switched-off system is not drawn";
  n->SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 5) << "the burst fires again, as a pooled effect needs";

  // A Ref tests false once its node is destroyed, where a plain pointer would be left dangling.
  // That is how the Destroy action is observed below.
  Platform::Ref<Platform::Node> doomed(Make(R"("duration": 0.1, "looping": false, "rateOverTime": 0,
      "startLifetime": 0.1, "bursts": [{"count": 3}], "stopAction": "Destroy")"));
  Platform::Ref<Platform::Node> hidden(Make(R"("duration": 0.1, "looping": false, "rateOverTime": 0,
      "startLifetime": 0.1, "bursts": [{"count": 3}], "stopAction": "Disable")"));
  // 5 frames are 0.08 s, still within the duration of 0.1 s. The 10 that follow reach 0.25 s, past
  // the duration and the lifetime of the burst, which is when the stop actions are due.
  Frames(5);
  EXPECT_TRUE(doomed);
  Frames(10);
  EXPECT_FALSE(doomed);
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndSeedsRepeat) {
  Platform::Node* world = Make(R"("simulationSpace": "World", "rateOverTime": 0, "startSpeed": 0,
                                  "bursts": [{"count": 1}], "startLifetime": 5, "randomSeed": 7)");
  Platform::Node* local = Make(R"("rateOverTime": 0, "startSpeed": 0, "bursts": [{"count": 1}],
                                  "startLifetime": 5, "randomSeed": 7)");
  Frames(1);
  // Both particles were emitted with the nodes at the origin, so their stored positions agree: one
  // is in world coordinates, the other relative to its node. Had the world-space particle followed
  // the move, its x would be near 10.
  world->SetPosition({10, 0, 0});
  local->SetPosition({10, 0, 0});
  Frames(1);
  const auto& wp = world->GetComponent<ParticleSystem>()->GetParticle(0);
  const auto& lp = local->GetComponent<ParticleSystem>()->GetParticle(0);
  EXPECT_LT(wp.position.x, 2.0f) << "a world-space particle stays where it was emitted";
  EXPECT_NEAR(glm::distance(wp.position, lp.position), 0.0f, 1e-5f)
      << "same seed, same start (the local one is kept relative to its moving node)";
  EXPECT_EQ(wp.startSize, lp.startSize);

  Platform::Node* gravity = Make(R"("rateOverTime": 0, "startSpeed": 0, "bursts": [{"count": 1}],
                                    "startLifetime": 5, "gravityModifier": 1)");
  gravity->SetLocalEulerAngles({180, 0, 0});  // upside down: gravity must still pull towards -y in the world
  Frames(30);
  const auto& gp = gravity->GetComponent<ParticleSystem>()->GetParticle(0);
  // The particle is stored relative to the turned node, where falling means a growing local y, so
  // it is converted to world space before the check.
  EXPECT_LT(gravity->TransformPoint(gp.position).y, -0.5f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesKeepTheirWorldPathWhileTheEmitterMovesAndTurns) {
  // A straight-up cone of no width: every particle leaves along the emitter's local +y.
  const std::string fields = R"("rateOverTime": 0, "startSpeed": 2, "bursts": [{"count": 1}], "startLifetime": 5,
                                "shape": {"type": "Cone", "angle": 0, "radius": 0})";
  Platform::Node* world = Make(R"("simulationSpace": "World", )" + fields);
  Platform::Node* local = Make(fields);
  // Placed and turned before the first frame, so that both emit from x = 5 along world +x.
  for (Platform::Node* n : {world, local}) {
    n->SetPosition({5, 0, 0});
    n->SetLocalEulerAngles({0, 0, -90});  // local +y points along world +x
  }
  Frames(1);
  // Moved and turned again after the emission. The new turn is about the y axis and leaves local
  // +y pointing up, which is why the local particle ends up rising at z = 10.
  for (Platform::Node* n : {world, local}) {
    n->SetPosition({0, 0, 10});
    n->SetLocalEulerAngles({0, 90, 0});
  }
  Frames(30);
  const auto& wp = world->GetComponent<ParticleSystem>()->GetParticle(0);
  // Measured with the particle's own age instead of the frame count, so the check does not depend
  // on how much of the first frame it was given.
  EXPECT_NEAR(wp.position.x, 5.0f + 2.0f * wp.age, 0.05f) << "still on the path it was thrown on";
  EXPECT_NEAR(wp.position.y, 0.0f, 1e-3f);
  EXPECT_NEAR(wp.position.z, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(wp.velocity, glm::vec3(2, 0, 0)), 0.0f, 1e-3f);
  // The local twin goes wherever its node goes: now 10 units ahead, still rising along local +y.
  const auto& lp = local->GetComponent<ParticleSystem>()->GetParticle(0);
  const glm::vec3 lw = local->TransformPoint(lp.position);
  EXPECT_NEAR(glm::distance(lw, glm::vec3(0, 2.0f * lp.age, 10)), 0.0f, 0.05f);
}

TEST_F(ParticleSystemTest, TrailFollowsTheNodeAndFades) {
  Platform::Node* n = Make(R"("renderMode": "Trail", "startLifetime": 0.25, "minVertexDistance": 0.1,
                              "maxParticles": 8, "startSize": 0.2)");
  auto* ps = n->GetComponent<ParticleSystem>();
  // Each step of 0.2 exceeds the minimum vertex distance, so every frame adds a point. The
  // lifetime of 0.25 s spans about 15 frames, so the limit of 8 points takes effect before ageing
  // does, and the oldest points make way for new ones.
  for (int i = 0; i < 20; ++i) {
    n->SetPosition({0.2f * static_cast<float>(i), 0, 0});
    _engine.RunFrame();
  }
  ASSERT_EQ(ps->ParticleCount(), 8) << "bounded by maxParticles";
  for (int i = 1; i < ps->ParticleCount(); ++i)
    EXPECT_LT(ps->GetParticle(i - 1).position.x, ps->GetParticle(i).position.x) << "oldest first";
  // The newest point is the last one, at 0.2 * 19 = 3.8.
  EXPECT_NEAR(ps->GetParticle(ps->ParticleCount() - 1).position.x, 3.8f, 1e-4f);
  // After 3 still frames the oldest of the 8 points is about 10 frames old, so none has faded yet.
  Frames(3);
  EXPECT_EQ(ps->ParticleCount(), 8);
  EXPECT_NEAR(ps->GetParticle(7).position.x, 3.8f, 1e-4f) << "a still node adds no points";
  Frames(20);
  EXPECT_EQ(ps->ParticleCount(), 1) << "the old points faded; an emitting trail keeps its head";
  // Once stopped, the trail no longer keeps its head, so the last point fades as well and nothing
  // is left alive.
  ps->Stop();
  Frames(20);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, BadFieldsFailTheTemplateNamingTheField) {
  const struct {
    const char* fields;
    const char* expect;
  } cases[] = {
      {R"("maxParticles": 0)", "ParticleSystem.maxParticles"},
      {R"("startLifetime": [2, 1])", "ParticleSystem.startLifetime"},
      {R"("shape": {"type": "Torus"})", "ParticleSystem.shape: type must be"},
      {R"("shape": {"radius": -1})", "ParticleSystem.shape: radius"},
      {R"("bursts": [{"time": 0}])", "ParticleSystem.bursts: burst 0 needs a \"count\""},
      {R"("colorOverLifetime": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]])", "ParticleSystem.colorOverLifetime: key 1"},
      {R"("sizeOverLifetime": [[0, 1], [2, 0]])", "ParticleSystem.sizeOverLifetime: key 1 has time 2"},
      {R"("blend": "Multiply")", "ParticleSystem.blend: expected one of Alpha, Additive"},
      {R"("startColor": [1, 0])", "ParticleSystem.startColor"},
  };
  // Each case spoils one field. The template must give no node, and the message must name both the
  // field, with its component, and the template it came from.
  for (const auto& c : cases) {
    std::string error;
    const std::string json =
        R"({"name": "Fx", "components": [{"type": "ParticleSystem", )" + std::string(c.fields) + "}]}";
    // The third argument is the parent, here none; it is passed to reach the error output behind
    // it.
    EXPECT_EQ(Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Fx", nullptr, &error), nullptr)
        << c.fields;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    EXPECT_NE(error.find("Test/Fx"), std::string::npos) << error;
  }
}

}  // namespace
