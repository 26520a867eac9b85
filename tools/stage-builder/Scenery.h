#pragma once
// The look of a stage: which of the six settings it is in, its own sky and ground colours, and the
// props (trees, rocks, houses, fences, walls, lamps) that frame the path. Props are plain coloured
// primitives without colliders, and are only put where they can never stand between the player
// and a target.
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include <glm/vec3.hpp>

namespace StageBuilder {

enum class Setting { Meadow, Desert, Snow, Harbour, Castle, Night };

constexpr int STAGES_PER_SETTING = 5;

Setting SettingOf(int stageId);
std::string_view SettingName(Setting setting);
std::array<double, 4> SkyColour(int stageId);

// A small, fixed pseudo-random sequence: the same stage always gets the same props.
class Dice {
 public:
  explicit Dice(unsigned seed) : _state(seed * 2654435761u + 12345u) {}
  unsigned Next();
  // In [lo, hi).
  double Range(double lo, double hi);
  int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned>(n)); }

 private:
  unsigned _state;
};

double Round2(double v);
nlohmann::ordered_json Vec(const glm::vec3& v);

// The light a setting wants other than the day's (a component for the stage's root), or null.
nlohmann::ordered_json EnvironmentJson(int stageId);
// The ground: one wide slab with a collider, so ragdolls and crates come to rest on it.
nlohmann::ordered_json GroundJson(int stageId, const glm::vec3& centre);
// A strip of path colour from a to b, drawn just above the ground; `water` for a stream to jump.
nlohmann::ordered_json StripJson(const std::string& name, int stageId, const glm::vec3& a, const glm::vec3& b,
                                 double width, bool water);
// Props for the stage; isClear(position, radius) says whether a prop there stays out of the play.
nlohmann::ordered_json PropsJson(int stageId, const std::vector<glm::vec3>& standPoints,
                                 const std::vector<double>& facingsDeg,
                                 const std::function<bool(const glm::vec3&, double)>& isClear);

}  // namespace StageBuilder
