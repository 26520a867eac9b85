#pragma once
// The throw back pictured in the world, as the game makes it: the hand stands a unit in front of the
// eye under the catch marker; the counter marker's line of sight finds the enemy it points at (else
// a point far into the sky); the weapon leaves the player's chest flying the way from the hand to
// that point, and stops in the first body it meets unless it goes through bodies. Bodies are the
// boxes their meshes fill on screen. Filled once per frame; the boxes' room is made once.
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "tools/autoplay/ThrowPreview.h"

namespace Platform {
class Camera;
}

namespace Autoplay {

class WorldThrowPreview : public ThrowPreview {
 public:
  static constexpr int MAX_HELD = 5;
  // How much wider than its body a weapon in flight reaches, world units (it spins, and it is as
  // long as an arm); a hostage gets a margin on top.
  static constexpr float WEAPON_REACH = 0.45f;
  static constexpr float HOSTAGE_MARGIN = 0.15f;
  // How far a marker's line of sight reaches an enemy beside it (the game sweeps a thin ball).
  static constexpr float SIGHT_RADIUS = 0.1f;

  WorldThrowPreview();

  void BeginFrame(Platform::Camera* camera, const glm::vec3& throwStart);
  void AddEnemy(const Platform::Bounds& body) { _enemies.push_back(body); }
  void AddHostage(const Platform::Bounds& body) { _hostages.push_back(body); }
  void SetPenetrating(int markerIndex, bool penetrating);

  Outcome Preview(glm::vec2 catchMarker, glm::vec2 markerPoint, int markerIndex) const override;

 private:
  Platform::Ref<Platform::Camera> _camera;
  glm::vec3 _throwStart{0.0f};
  std::vector<Platform::Bounds> _enemies;
  std::vector<Platform::Bounds> _hostages;
  std::array<bool, MAX_HELD> _penetrating{};
};

}  // namespace Autoplay
