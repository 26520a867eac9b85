// What a parachute carries (a rider, a crate, a bomb) hangs below the band the playing interface covers
// when its section starts, on every shipped stage: seen through the camera rig behind the player, the
// rider's head and the top of a load project under the lowest edge of the stage number, the coins and
// the section dots, read from the shipped interface. A rider inside the section dots, or ropes across
// "STAGE 40", is a target the player cannot read.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/templates/Templates.h"
#include "stage/Parachute.h"
#include "stage/ParachuteObstacle.h"
#include "stage/StageMesh.h"
#include "support/GameFixture.h"
#include "support/IngameRig.h"

namespace {

constexpr int STAGE_COUNT = 66;
constexpr float REFERENCE_HEIGHT = 1920.0f;  // the canvas' portrait reference
constexpr float VERTICAL_FOV_DEG = 60.0f;
constexpr float RIDER_HEAD = 1.85f;  // above the chute's node, where the rider's feet hang
constexpr float LOAD_TOP = 0.9f;     // a crate's or a bomb's top above the chute's node
const TestSupport::IngameRigPose RIG = TestSupport::ReadIngameRig();

// The lowest edge, as a fraction of the screen's height from its top, of the panels anchored to the
// top of the shipped playing interface.
float InterfaceBand() {
  std::ifstream in(std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Ingame/UI/IngameView.json");
  const nlohmann::json view = nlohmann::json::parse(in, nullptr, false);
  float lowest = 0.0f;
  for (const auto& child : view.value("children", nlohmann::json::array())) {
    const std::string name = child.value("name", "");
    if (name != "StageNumberView" && name != "CoinView" && name != "SectionProgressView") continue;
    for (const auto& c : child.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "RectTransform") {
        const float top = -c["anchoredPosition"][1].get<float>();
        lowest = std::max(lowest, top + c["sizeDelta"][1].get<float>());
      }
  }
  return lowest / REFERENCE_HEIGHT;
}

// Where a point shows on the screen of the camera the game puts behind the player at place, from -1
// (bottom) to 1 (top); beyond 1 when it is above the frame.
float ScreenY(const Platform::Node* place, const glm::vec3& p) {
  const glm::vec3 camera = place->Position() + RIG.offset;
  const glm::quat rotation = place->Rotation() * glm::quat(glm::radians(glm::vec3(RIG.pitchDeg, 0, 0)));
  const glm::vec3 v = glm::inverse(rotation) * (p - camera);
  return v.y / (std::max(v.z, 0.01f) * std::tan(glm::radians(VERTICAL_FOV_DEG * 0.5f)));
}

class ShippedStagesInterfaceBand : public TestSupport::GameFixture {};

TEST_F(ShippedStagesInterfaceBand, WhatAParachuteCarriesStartsBelowTheInterface) {
  ASSERT_TRUE(RIG.found) << "the shipped scene has a GameCamera";
  const float band = InterfaceBand();
  ASSERT_GT(band, 0.1f) << "the playing interface's panels are read from its template";
  const float bandEdge = 1.0f - 2.0f * band;
  int chutes = 0;
  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) {
    Platform::Node* stage = Platform::Templates::Instantiate(fmt::format("Ingame/StageMesh/StageMesh_{:03}", stageId));
    ASSERT_NE(stage, nullptr) << stageId;
    auto* mesh = stage->GetComponent<Project::StageMesh>();
    ASSERT_NE(mesh, nullptr) << stageId;
    auto check = [&](int section, const Platform::Node* chute, float loadTop) {
      const Project::StageSectionData* record = mesh->GetSectionData(section);
      ASSERT_TRUE(record && record->PlayerTrans()) << fmt::format("stage {} section {}", stageId, section);
      const float y = ScreenY(record->PlayerTrans(), chute->Position() + glm::vec3(0, loadTop, 0));
      EXPECT_LT(y, bandEdge) << fmt::format(
          "stage {} section {}: {} starts behind the interface ({:.0f} % from the top)", stageId, section,
          chute->Name(), (1.0f - y) * 50.0f);
      ++chutes;
    };
    for (auto* p : stage->GetComponentsInChildren<Project::Parachute>(true))
      check(p->SectionId(), p->GetNode(), RIDER_HEAD);
    for (auto* p : stage->GetComponentsInChildren<Project::ParachuteObstacle>(true))
      check(p->SectionId(), p->GetNode(), LOAD_TOP);
    Platform::World::Instance().DestroyImmediate(stage);
  }
  EXPECT_GT(chutes, 20) << "the shipped stages drop riders and loads in";
}

}  // namespace
