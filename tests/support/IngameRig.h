#pragma once
// Where the in-game scene's camera rig stands relative to a player at the origin facing +z, read from
// the shipped scene file, so the content checks and contact sheets frame stages as the game does.
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace TestSupport {

struct IngameRigPose {
  glm::vec3 offset{0.0f, 1.6f, 0.0f};
  float pitchDeg = 0.0f;
  bool found = false;
};

inline IngameRigPose ReadIngameRig() {
  IngameRigPose pose;
  std::ifstream in(std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets/Scenes/Ingame.json");
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded() || !scene.contains("roots")) return pose;
  for (const auto& root : scene["roots"])
    for (const auto& child : root.value("children", nlohmann::json::array()))
      if (child.value("name", "") == "GameCamera") {
        const auto p = child.value("position", std::vector<float>{0, 0, 0});
        const auto r = child.value("rotation", std::vector<float>{0, 0, 0});
        if (p.size() == 3) pose.offset = {p[0], p[1], p[2]};
        if (r.size() == 3) pose.pitchDeg = r[0];
        pose.found = true;
      }
  return pose;
}

}  // namespace TestSupport
