#include "tools/autoplay/WorldThrowPreview.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "data/IngameRule.h"
#include "meta/TargetMarker.h"
#include "platform/core/Ray.h"
#include "platform/render/Camera.h"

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
}

void WorldThrowPreview::BeginFrame(Platform::Camera* camera, const glm::vec3& throwStart) {
  _camera = camera;
  _throwStart = throwStart;
  _enemies.clear();
  _hostages.clear();
  _penetrating.fill(false);
}

void WorldThrowPreview::SetPenetrating(int markerIndex, bool penetrating) {
  if (markerIndex >= 0 && markerIndex < MAX_HELD) _penetrating[static_cast<size_t>(markerIndex)] = penetrating;
}

ThrowPreview::Outcome WorldThrowPreview::Preview(glm::vec2 catchMarker, glm::vec2 markerPoint, int markerIndex) const {
  Outcome out;
  const Platform::Camera* camera = _camera.Get();
  if (!camera) return out;
  const glm::vec3 hand =
      camera->ScreenToWorldPoint(glm::vec3(catchMarker, Project::TargetMarker::ADJUST_TARGET_DISTANCE));
  const Platform::Ray sight = camera->ScreenPointToRay(glm::vec3(markerPoint, 0.0f));
  float nearest = std::numeric_limits<float>::max();
  for (const Platform::Bounds& body : _enemies) {
    const float at = Enter(sight.origin, sight.direction, nearest, Grown(body, SIGHT_RADIUS));
    if (at >= 0.0f && at < nearest) nearest = at;
  }
  const glm::vec3 target = nearest < std::numeric_limits<float>::max()
                               ? sight.origin + sight.direction * nearest
                               : sight.origin + sight.direction * SKY_DISTANCE + SKY_NUDGE;
  const glm::vec3 way = target - hand;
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
  const bool through = markerIndex >= 0 && markerIndex < MAX_HELD && _penetrating[static_cast<size_t>(markerIndex)];
  if (!through) flight = stop;
  for (const Platform::Bounds& body : _hostages)
    if (Enter(_throwStart, direction, flight, Grown(body, WEAPON_REACH + HOSTAGE_MARGIN)) >= 0.0f)
      out.endangersHostage = true;
  return out;
}

}  // namespace Autoplay
