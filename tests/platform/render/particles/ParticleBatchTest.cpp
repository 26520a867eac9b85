// What the particle pass uploads: draw order, world placement of local particles, the camera's layers
// and trail ribbons. Built on the CPU, so it is checked headless.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/particles/ParticleBatch.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/Templates.h"

namespace {

using Platform::ParticleBatch;
using Platform::ParticleSystem;

// Builds the particle batch from live systems and reads back its ranges, instances and trail
// vertices. Each test creates systems through Make, lets engine frames emit their particles and
// then calls Build with the active systems and a camera position. Frames must come before Build,
// since the batch holds what the systems contain at that moment.
class ParticleBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::RegisterParticleComponents(); }
  // Switches off rate and speed and emits from a point, so that bursts alone decide the counts and
  // particles stay at their node. The given fields follow a comma in the JSON, so they must not be
  // empty.
  ParticleSystem* Make(const std::string& name, glm::vec3 at, const std::string& fields) {
    const std::string json = R"({"name": ")" + name + R"(", "components": [{"type": "ParticleSystem",
        "rateOverTime": 0, "startSpeed": 0, "startLifetime": 5, "shape": {"type": "Point"}, )" +
                             fields + "}]}";
    Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/" + name);
    n->SetPosition(at);
    return n->GetComponent<ParticleSystem>();
  }
  Platform::Engine _engine{Platform::EngineConfig{}};
  ParticleBatch _batch;
};

TEST_F(ParticleBatchTest, AlphaFarToNearThenAdditiveInOneRun) {
  Make("Near", {0, 0, 5}, R"("bursts": [{"count": 2}], "startColor": [1, 0, 0, 1])");
  Make("Glow", {0, 0, 7}, R"("bursts": [{"count": 3}], "blend": "Additive")");
  Make("Far", {0, 0, 20}, R"("bursts": [{"count": 1}], "startColor": [0, 0, 1, 1])");
  Make("Glow2", {0, 0, 30}, R"("bursts": [{"count": 4}], "blend": "Additive")");
  _engine.RunFrame();
  // The camera is at the origin, which puts Far at 20 and Near at 5, although Near was created
  // first. The alpha range holds 1 + 2 particles with Far's blue one in front; the additive range
  // holds 3 + 4.
  _batch.Build(ParticleSystem::ActiveSystems(), {0, 0, 0});
  ASSERT_EQ(_batch.Ranges().size(), 2u);
  EXPECT_EQ(_batch.Ranges()[0].blend, Platform::ParticleBlend::Alpha);
  EXPECT_EQ(_batch.Ranges()[0].count, 3);
  EXPECT_EQ(_batch.Ranges()[1].blend, Platform::ParticleBlend::Additive);
  EXPECT_EQ(_batch.Ranges()[1].count, 7) << "additive systems share one draw";
  EXPECT_FLOAT_EQ(_batch.Instances()[0].color.z, 1.0f) << "the far alpha system is drawn first";
  EXPECT_FLOAT_EQ(_batch.Instances()[1].color.x, 1.0f);
}

TEST_F(ParticleBatchTest, LocalParticlesAreDrawnWhereTheirNodeIsAndHiddenLayersAreSkipped) {
  ParticleSystem* ps = Make("Local", {0, 0, 10}, R"("bursts": [{"count": 1}], "startSize": 0.5)");
  ps->GetNode()->SetLocalScale(glm::vec3(2.0f));
  ParticleSystem* hidden = Make("Hidden", {0, 0, 10}, R"("bursts": [{"count": 1}])");
  hidden->GetNode()->SetLayer(5);
  _engine.RunFrame();
  // Moved after the particle was emitted, with no frame in between: Build itself must apply the
  // node's current transform. The node's scale of 2 turns the size 0.5 into 1.
  ps->GetNode()->SetPosition({3, 0, 10});
  // The mask has every bit set but bit 5, which leaves out the hidden node's layer.
  _batch.Build(ParticleSystem::ActiveSystems(), {0, 0, 0}, ~(1u << 5));
  ASSERT_EQ(_batch.Instances().size(), 1u);
  EXPECT_NEAR(glm::distance(_batch.Instances()[0].position, glm::vec3(3, 0, 10)), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(_batch.Instances()[0].size, 1.0f) << "scaled with its node";
}

TEST_F(ParticleBatchTest, TrailIsARibbonFacingTheCamera) {
  ParticleSystem* trail =
      Make("Trail", {0, 0, 10}, R"("renderMode": "Trail", "startSize": 0.4, "minVertexDistance": 0.1)");
  // Each step of 1 exceeds the minimum vertex distance of 0.1, so every frame adds a point, at x =
  // 0, 1, 2 and 3.
  for (int i = 0; i < 4; ++i) {
    trail->GetNode()->SetPosition({static_cast<float>(i), 0, 10});
    _engine.RunFrame();
  }
  _batch.Build(ParticleSystem::ActiveSystems(), {0, 0, 0});
  ASSERT_EQ(_batch.Ranges().size(), 1u);
  EXPECT_TRUE(_batch.Ranges()[0].trail);
  ASSERT_EQ(_batch.TrailVertices().size(), 3u * 6u) << "four points, three segments of two triangles";
  // The trail runs along x and the camera looks at it along z, so its width of 0.4 must spread
  // along y, 0.2 to each side.
  for (const auto& v : _batch.TrailVertices()) {
    EXPECT_NEAR(v.position.z, 10.0f, 1e-4f) << "seen from the front, the ribbon lies across the view";
    EXPECT_NEAR(std::fabs(v.position.y), 0.2f, 1e-4f) << "half the width to either side";
  }
}

}  // namespace
