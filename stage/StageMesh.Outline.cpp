// The counter outline: which enemy a throw along the finger's ray would hit. Runs every frame of a
// drag, so the casts go into one buffer made with the stage.
#include <array>

#include <glm/vec3.hpp>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/physics/Physics.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "util/LayerId.h"
#include "weapons/WeaponBase.h"

namespace Project {

void StageMesh::DisableEnemyOutlines(int sectionId) {
  for (const auto& ref : _allEnemies)
    if (Enemy* e = ref.Get(); e && e->SectionId() == sectionId && !e->IsBeated()) e->DisableOutline();
}

bool StageMesh::CheckEnemyOutline(const WeaponBase* weapon, const Platform::Ray& ray, Platform::RaycastHit& result) {
  if (weapon && weapon->IsPenetration()) {
    // A wide weapon cuts through more than its centre line: its corners and edge middles light
    // whatever they would pass through too.
    const glm::vec3 size = weapon->ShootColliderBounds().Size();
    const float hw = size.x * 0.5f;
    const float hh = size.y * 0.5f;
    const std::array<glm::vec3, 8> offsets{{{-hw, -hh, 0.0f},
                                            {0.0f, -hh, 0.0f},
                                            {hw, -hh, 0.0f},
                                            {-hw, 0.0f, 0.0f},
                                            {hw, 0.0f, 0.0f},
                                            {-hw, hh, 0.0f},
                                            {0.0f, hh, 0.0f},
                                            {hw, hh, 0.0f}}};
    for (const glm::vec3& offset : offsets)
      ProbeEnemyOutline(Platform::Ray(ray.origin + offset, ray.direction), result);
  }
  return ProbeEnemyOutline(ray, result);
}

bool StageMesh::ProbeEnemyOutline(const Platform::Ray& ray, Platform::RaycastHit& result) {
  const int count = Platform::Physics::SphereCastNonAlloc(ray.origin, CHECK_OUTLINE_RAY_RADIUS, ray.direction,
                                                          _checkOutlineRaycastHits.data(),
                                                          CHECK_OUTLINE_RAYCASTHITS_LENGTH, CHECK_OUTLINE_RAY_DISTANCE);
  Enemy* nearest = nullptr;
  int nearestIndex = -1;
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = _checkOutlineRaycastHits[static_cast<size_t>(i)];
    const Platform::Node* node = hit.GetNode();
    if (!node || node->Layer() != LayerId::ENEMY) continue;
    Enemy* enemy = IngameRule::TryGetComponentFromChildren<Enemy>(node, LayerId::ENEMY);
    if (!enemy || enemy->IsBeated()) continue;
    // On equal distance the earlier hit stays.
    if (nearestIndex < 0 || hit.distance < _checkOutlineRaycastHits[static_cast<size_t>(nearestIndex)].distance) {
      nearest = enemy;
      nearestIndex = i;
    }
  }
  if (!nearest) return false;
  nearest->EnableOutline();
  result = _checkOutlineRaycastHits[static_cast<size_t>(nearestIndex)];
  return true;
}

}  // namespace Project
