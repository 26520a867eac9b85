#include "tools/autoplay/WorldThrowPreview.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/Ray.h"
#include "platform/render/Camera.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "stage/ParachuteBox.h"
#include "stage/StageMesh.h"
#include "util/LayerId.h"

namespace Autoplay {
namespace {

// Where a line from origin along direction (unit) first enters box, within length; -1 when it
// does not.
float Enter(const glm::vec3& origin, const glm::vec3& direction, float length, const Platform::Bounds& box) {
  // Each axis narrows the stretch near..far in which the line is inside the box; an empty stretch
  // is a miss. From the origin along +x with length 10, a box spanning x 4 to 6 and straddling the
  // other axes gives 4. An origin already inside gives 0.
  const glm::vec3 lo = box.Min(), hi = box.Max();
  float near = 0.0f, far = length;
  for (int axis = 0; axis < 3; ++axis) {
    // A line parallel to these faces never crosses them, so only the origin's place counts, and
    // the division by almost zero is avoided.
    if (std::abs(direction[axis]) < 1e-6f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.0f;
      continue;
    }
    float a = (lo[axis] - origin[axis]) / direction[axis], b = (hi[axis] - origin[axis]) / direction[axis];
    // Flying towards the negative side meets the high face first; the swap keeps a as the entry
    // and b as the exit.
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return -1.0f;
  }
  return near;
}

// Growing the box lets a plain line stand in for a ball of that radius. The corners stay square,
// so a pass near a corner may count as a meeting although a ball would just miss.
Platform::Bounds Grown(const Platform::Bounds& box, float by) {
  return Platform::Bounds::FromMinMax(box.Min() - glm::vec3(by), box.Max() + glm::vec3(by));
}

// Where the game's counter throw misses to when its marker points at no enemy.
constexpr glm::vec3 SKY_NUDGE{0.1f, 0.05f, 0.0f};
constexpr float SKY_DISTANCE = 10.0f;

}  // namespace

WorldThrowPreview::WorldThrowPreview() {
  _enemies.reserve(64);
  _hostages.reserve(16);
  _hazards.reserve(16);
  _sightHits.resize(Project::StageMesh::CHECK_OUTLINE_RAYCASTHITS_LENGTH);
}

// The mask leaves only hostage colliders, so nothing else blocks this sweep; the caller must
// already have shortened flight to where the weapon stops. An index outside the held range uses
// half of WEAPON_REACH, 0.225.
bool WorldThrowPreview::PathMeetsHostage(const glm::vec3& direction, float flight, int markerIndex,
                                         float margin) const {
  const float radius = (markerIndex >= 0 && markerIndex < MAX_HELD ? _weaponRadius[static_cast<size_t>(markerIndex)]
                                                                   : WEAPON_REACH * 0.5f) +
                       margin;
  return Platform::Physics::SphereCastNonAlloc(_throwStart, radius, direction, _sightHits.data(),
                                               static_cast<int>(_sightHits.size()), flight,
                                               1 << Project::LayerId::HOSTAGE) > 0;
}

float WorldThrowPreview::DistanceToBlocker(const glm::vec3& direction, float flight, int markerIndex) const {
  const float radius = markerIndex >= 0 && markerIndex < MAX_HELD ? _weaponRadius[static_cast<size_t>(markerIndex)]
                                                                  : WEAPON_REACH * 0.5f;
  const int count = Platform::Physics::SphereCastNonAlloc(_throwStart, radius, direction, _sightHits.data(),
                                                          static_cast<int>(_sightHits.size()), flight,
                                                          1 << Project::LayerId::OBSTACLE);
  // A weapon that goes off does so at the first thing it touches, a fallen slab or a pole as much as a
  // crate: thrown at an enemy behind a toppled pedestal, it blows up in front of him.
  const bool goesOff =
      markerIndex >= 0 && markerIndex < MAX_HELD && _blastRadius[static_cast<size_t>(markerIndex)] > 0.0f;
  float nearest = flight;
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = _sightHits[static_cast<size_t>(i)];
    const Platform::Node* node = hit.GetNode();
    if (!node || hit.distance >= nearest) continue;
    // Crates and pillars stop a weapon; a bomb, a straw screen or a pole gives way and may beat the
    // enemy behind it all the same.
    if (goesOff || node->GetComponentInParent<Project::HardPillar>() ||
        node->GetComponentInParent<Project::ParachuteBox>())
      nearest = hit.distance;
  }
  return nearest;
}

float WorldThrowPreview::DistanceToBody(const glm::vec3& direction, float flight, bool& living, float radius) const {
  const int count =
      Platform::Physics::SphereCastNonAlloc(_throwStart, radius, direction, _sightHits.data(),
                                            static_cast<int>(_sightHits.size()), flight, 1 << Project::LayerId::ENEMY);
  float nearest = flight;
  living = false;
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = _sightHits[static_cast<size_t>(i)];
    const Platform::Node* node = hit.GetNode();
    if (!node || hit.distance >= nearest) continue;
    const Project::Enemy* enemy =
        Project::IngameRule::TryGetComponentFromChildren<Project::Enemy>(node, Project::LayerId::ENEMY);
    if (!enemy) continue;
    // A beaten enemy's body stops the weapon as well as a living one, and hurts nobody.
    nearest = hit.distance;
    living = !enemy->IsBeated();
  }
  return nearest;
}

bool WorldThrowPreview::BlastReachesHostage(const glm::vec3& at, float radius) const {
  for (const Platform::Bounds& body : _hostages) {
    const glm::vec3 nearest = glm::clamp(at, body.Min(), body.Max());
    if (glm::distance(nearest, at) < radius + BLAST_MARGIN) return true;
  }
  return false;
}

bool WorldThrowPreview::BlastReachesEnemy(const glm::vec3& at, float radius) const {
  for (const Platform::Bounds& body : _enemies) {
    const glm::vec3 nearest = glm::clamp(at, body.Min(), body.Max());
    if (glm::distance(nearest, at) < radius - BLAST_MARGIN) return true;
  }
  return false;
}

bool WorldThrowPreview::HardObstacleBefore(const glm::vec3& direction, float distance) const {
  const int count = Platform::Physics::SphereCastNonAlloc(_throwStart, WEAPON_REACH * 0.25f, direction,
                                                          _sightHits.data(), static_cast<int>(_sightHits.size()),
                                                          distance, 1 << Project::LayerId::OBSTACLE);
  for (int i = 0; i < count; ++i) {
    const Platform::Node* node = _sightHits[static_cast<size_t>(i)].GetNode();
    if (node && node->GetComponentInParent<Project::HardPillar>()) return true;
  }
  return false;
}

// Leaves point untouched when no enemy is found, and Preview relies on that to keep its sky
// target. Hits on other layers are skipped, so they do not hide an enemy behind them.
bool WorldThrowPreview::SightHitsEnemy(const Platform::Ray& sight, glm::vec3& point) const {
  const int count = Platform::Physics::SphereCastNonAlloc(
      sight.origin, Project::StageMesh::CHECK_OUTLINE_RAY_RADIUS, sight.direction, _sightHits.data(),
      static_cast<int>(_sightHits.size()), Project::StageMesh::CHECK_OUTLINE_RAY_DISTANCE);
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = _sightHits[static_cast<size_t>(i)];
    const Platform::Node* node = hit.GetNode();
    if (!node || node->Layer() != Project::LayerId::ENEMY || hit.distance >= nearest) continue;
    const Project::Enemy* enemy =
        Project::IngameRule::TryGetComponentFromChildren<Project::Enemy>(node, Project::LayerId::ENEMY);
    // A beaten enemy is passed over before nearest is updated, so a living one further along can
    // still be chosen.
    if (!enemy || enemy->IsBeated()) continue;
    nearest = hit.distance;
    point = hit.point;
  }
  return nearest < std::numeric_limits<float>::max();
}

void WorldThrowPreview::BeginFrame(Platform::Camera* camera, const glm::vec3& throwStart) {
  _camera = camera;
  _throwStart = throwStart;
  _enemies.clear();
  _hostages.clear();
  _hazards.clear();
  _blastRadius.fill(0.0f);
  _penetrating.fill(false);
  _weaponRadius.fill(WEAPON_REACH * 0.5f);
}

void WorldThrowPreview::SetBlastRadius(int markerIndex, float radius) {
  if (markerIndex >= 0 && markerIndex < MAX_HELD) _blastRadius[static_cast<size_t>(markerIndex)] = radius;
}

void WorldThrowPreview::SetPenetrating(int markerIndex, bool penetrating) {
  if (markerIndex >= 0 && markerIndex < MAX_HELD) _penetrating[static_cast<size_t>(markerIndex)] = penetrating;
}

void WorldThrowPreview::SetWeaponRadius(int markerIndex, float radius) {
  if (markerIndex >= 0 && markerIndex < MAX_HELD) _weaponRadius[static_cast<size_t>(markerIndex)] = radius;
}

ThrowPreview::Outcome WorldThrowPreview::Preview(glm::vec2 /*catchMarker*/, glm::vec2 markerPoint,
                                                 int markerIndex) const {
  Outcome out;
  const Platform::Camera* camera = _camera.Get();
  if (!camera) return out;
  const Platform::Ray sight = camera->ScreenPointToRay(glm::vec3(markerPoint, 0.0f));
  glm::vec3 target = sight.origin + sight.direction * SKY_DISTANCE + SKY_NUDGE;
  if (_sightThroughColliders) {
    SightHitsEnemy(sight, target);
  } else {
    float nearest = std::numeric_limits<float>::max();
    for (const Platform::Bounds& body : _enemies) {
      const float at = Enter(sight.origin, sight.direction, nearest, Grown(body, SIGHT_RADIUS));
      if (at >= 0.0f && at < nearest) nearest = at;
    }
    if (nearest < std::numeric_limits<float>::max()) target = sight.origin + sight.direction * nearest;
  }
  // The game aims each throw from where it starts, the chest, not from the hand under the catch
  // marker: pictured from the hand, a weapon seemed to miss an enemy that it really hits, and the
  // bot aimed off the body where the real throw went past.
  const glm::vec3 way = target - _throwStart;
  if (glm::length(way) < 1e-4f) return out;
  const glm::vec3 direction = glm::normalize(way);
  float flight = Project::IngameRule::COUNTER_WEAPON_VELOCITY * Project::IngameRule::COUNTER_WEAPON_LIFETIME;
  // A crate or a pillar on the way stops the weapon whatever it is; then the first body it meets,
  // unless it goes through bodies.
  const float fullFlight = flight;
  if (_sightThroughColliders) flight = DistanceToBlocker(direction, flight, markerIndex);
  float stop = flight;
  if (_sightThroughColliders) {
    // The weapon meets an enemy's colliders, not the box his meshes fill: a throw that the box says
    // reaches him may fly past his arm.
    bool living = false;
    if (const float at = DistanceToBody(direction, flight, living, HIT_RADIUS); at < flight) {
      out.reachesEnemy = living;
      stop = at;
    }
  } else {
    for (const Platform::Bounds& body : _enemies) {
      const float at = Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH * 0.5f));
      if (at >= 0.0f) {
        out.reachesEnemy = true;
        stop = std::min(stop, at);
      }
    }
  }
  const bool held = markerIndex >= 0 && markerIndex < MAX_HELD;
  const bool through = held && _penetrating[static_cast<size_t>(markerIndex)];
  const float blast = held ? _blastRadius[static_cast<size_t>(markerIndex)] : 0.0f;
  if (blast > 0.0f && stop < fullFlight && BlastReachesHostage(_throwStart + direction * stop, blast)) {
    out.endangersHostage = out.touchesHostage = true;
  }
  // The whole weapon may brush a body that the thin line passes by, an arm of a neighbour in the row
  // in front, and go off there: where that is must be clear of the hostages as well.
  if (blast > 0.0f && _sightThroughColliders) {
    bool living = false;
    const float radius = held ? _weaponRadius[static_cast<size_t>(markerIndex)] : WEAPON_REACH * 0.5f;
    if (const float brushed = DistanceToBody(direction, flight, living, radius);
        brushed < stop && BlastReachesHostage(_throwStart + direction * brushed, blast))
      out.endangersHostage = out.touchesHostage = true;
  }
  // A stone pillar or a stack of crates between the hand and the enemy stops the weapon for good.
  if (out.reachesEnemy && HardObstacleBefore(direction, stop)) out.reachesEnemy = false;
  // Gone off short of every body, its blast may still take an enemy standing close by.
  if (blast > 0.0f && !out.reachesEnemy && stop < fullFlight &&
      BlastReachesEnemy(_throwStart + direction * stop, blast))
    out.reachesEnemy = true;
  if (!through) flight = stop;
  for (const Platform::Bounds& body : _hostages) {
    if (Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH + HOSTAGE_MARGIN)) >= 0.0f)
      out.endangersHostage = true;
    if (!_sightThroughColliders && Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH * 0.5f)) >= 0.0f)
      out.touchesHostage = true;
  }
  for (const Platform::Bounds& body : _hazards) {
    if (Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH + HOSTAGE_MARGIN)) >= 0.0f)
      out.endangersHostage = true;
    if (Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH * 0.5f + CLOSE_SHAVE)) >= 0.0f)
      out.touchesHostage = out.endangersHostage = true;
  }
  if (blast > 0.0f) {
    // Where it lands, after whatever it flew through.
    const glm::vec3 landing = _throwStart + direction * flight;
    for (const Platform::Bounds& body : _hostages)
      if (glm::distance(glm::clamp(landing, body.Min(), body.Max()), landing) < blast + HOSTAGE_MARGIN)
        out.touchesHostage = out.endangersHostage = true;
  }
  // Whether the weapon would meet a hostage is a question for the colliders it would meet.
  if (_sightThroughColliders) {
    out.touchesHostage = out.touchesHostage || PathMeetsHostage(direction, flight, markerIndex, CLOSE_SHAVE);
    out.endangersHostage = out.endangersHostage || out.touchesHostage ||
                           PathMeetsHostage(direction, flight, markerIndex, WEAPON_REACH + HOSTAGE_MARGIN);
  }
  return out;
}

}  // namespace Autoplay
