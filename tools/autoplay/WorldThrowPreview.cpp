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
#include "stage/StageMesh.h"
#include "util/LayerId.h"

namespace Autoplay {
namespace {

// Where a line from origin along direction (unit) first enters box, within length; -1 when it
// does not.
float Enter(const glm::vec3& origin, const glm::vec3& direction, float length, const Platform::Bounds& box) {
  const glm::vec3 lo = box.Min(), hi = box.Max();
  float near = 0.0f, far = length;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-6f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.0f;
      continue;
    }
    float a = (lo[axis] - origin[axis]) / direction[axis], b = (hi[axis] - origin[axis]) / direction[axis];
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return -1.0f;
  }
  return near;
}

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

bool WorldThrowPreview::PathMeetsHostage(const glm::vec3& direction, float flight, int markerIndex,
                                         float margin) const {
  const float radius = (markerIndex >= 0 && markerIndex < MAX_HELD ? _weaponRadius[static_cast<size_t>(markerIndex)]
                                                                   : WEAPON_REACH * 0.5f) +
                       margin;
  return Platform::Physics::SphereCastNonAlloc(_throwStart, radius, direction, _sightHits.data(),
                                               static_cast<int>(_sightHits.size()), flight,
                                               1 << Project::LayerId::HOSTAGE) > 0;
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

void WorldThrowPreview::SetPenetrating(int markerIndex, bool penetrating) {
  if (markerIndex >= 0 && markerIndex < MAX_HELD) _penetrating[static_cast<size_t>(markerIndex)] = penetrating;
}

void WorldThrowPreview::SetBlastRadius(int markerIndex, float radius) {
  if (markerIndex >= 0 && markerIndex < MAX_HELD) _blastRadius[static_cast<size_t>(markerIndex)] = radius;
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
  // The first body the weapon meets stops it, unless it goes through bodies.
  float stop = flight;
  for (const Platform::Bounds& body : _enemies) {
    const float at = Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH * 0.5f));
    if (at >= 0.0f) {
      out.reachesEnemy = true;
      stop = std::min(stop, at);
    }
  }
  // A stone pillar or a stack of crates between the hand and the enemy stops the weapon for good.
  if (out.reachesEnemy && HardObstacleBefore(direction, stop)) out.reachesEnemy = false;
  const bool through = markerIndex >= 0 && markerIndex < MAX_HELD && _penetrating[static_cast<size_t>(markerIndex)];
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
  if (const float blast =
          markerIndex >= 0 && markerIndex < MAX_HELD ? _blastRadius[static_cast<size_t>(markerIndex)] : 0.0f;
      blast > 0.0f) {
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
