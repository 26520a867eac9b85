#pragma once
// The throw back pictured in the world, as the game makes it: the counter marker's line of sight
// finds the enemy it points at (else a point far into the sky); the weapon leaves the player's chest
// flying straight at that point, and stops in the first body it meets unless it goes through bodies, or in a
// crate or a pillar on its way. Bodies are the boxes their meshes fill on screen. Filled once per frame; the boxes'
// room is made once.
#include <array>
#include <vector>

#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Physics.h"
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
  // Something no weapon may touch, since what it sets off reaches a hostage (a bomb beside one).
  void AddHazard(const Platform::Bounds& body) { _hazards.push_back(body); }
  // A held weapon that explodes where it lands, with the blast's reach: it must land clear of
  // every hostage.
  void SetBlastRadius(int markerIndex, float radius);
  void SetPenetrating(int markerIndex, bool penetrating);
  // Whether a marker's line of sight is swept through the world's colliders, the way the game finds
  // what a marker points at, rather than against the boxes of the bodies: a box is wider than the
  // body's colliders, and a marker on its edge sends the weapon into the sky instead, perhaps past a
  // hostage.
  void SetSightThroughColliders(bool on) { _sightThroughColliders = on; }
  // How far from its line a held weapon's collider reaches; with sight through colliders, a weapon
  // swept that wide (and a little more) along its way must meet no hostage's collider.
  void SetWeaponRadius(int markerIndex, float radius);
  static constexpr float CLOSE_SHAVE = 0.25f;
  // A held weapon that goes off where it lands: no hostage may stand within its blast (and a body's
  // reach) of that place.
  static constexpr float BLAST_MARGIN = 0.5f;
  // How wide a thrown weapon is counted when it must meet an enemy: less than it may reach, so a
  // throw that only grazes him is not counted on.
  static constexpr float HIT_RADIUS = 0.1f;

  Outcome Preview(glm::vec2 catchMarker, glm::vec2 markerPoint, int markerIndex) const override;

 private:
  // The nearest living enemy a marker's line of sight meets in the world, and where.
  bool SightHitsEnemy(const Platform::Ray& sight, glm::vec3& point) const;
  // Whether a pillar that no weapon knocks over stands on the way within distance.
  bool HardObstacleBefore(const glm::vec3& direction, float distance) const;
  bool PathMeetsHostage(const glm::vec3& direction, float flight, int markerIndex, float margin) const;
  // How far the weapon flies before a crate or a pillar stops it; flight when nothing does.
  float DistanceToBlocker(const glm::vec3& direction, float flight, int markerIndex) const;
  bool BlastReachesHostage(const glm::vec3& at, float radius) const;
  // With a margin the other way: only an enemy well inside the blast is counted on.
  bool BlastReachesEnemy(const glm::vec3& at, float radius) const;
  // How far the weapon, swept as a ball of radius, flies before it meets an enemy's collider, living
  // or beaten (living says which); flight when it meets none.
  float DistanceToBody(const glm::vec3& direction, float flight, bool& living, float radius) const;

  Platform::Ref<Platform::Camera> _camera;
  glm::vec3 _throwStart{0.0f};
  std::vector<Platform::Bounds> _enemies;
  std::vector<Platform::Bounds> _hostages;
  std::vector<Platform::Bounds> _hazards;
  std::array<float, MAX_HELD> _blastRadius{};
  std::array<bool, MAX_HELD> _penetrating{};
  bool _sightThroughColliders = false;
  std::array<float, MAX_HELD> _weaponRadius{};
  // Where the sweeps of a sight land; made once, filled on every look.
  mutable std::vector<Platform::RaycastHit> _sightHits;
};

}  // namespace Autoplay
