#include "battle/CounterAim.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "meta/IngameView.h"
#include "stage/IBattleStage.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

// Where a marker that aims at nobody sends its weapon: this far along its camera ray, nudged a
// little right and up so the throw does not vanish straight into the screen's centre line.
constexpr float MISS_TARGET_DISTANCE = 10.0f;
constexpr glm::vec3 MISS_TARGET_NUDGE{0.1f, 0.05f, 0.0f};

}  // namespace

void AimCounterMarkers(IngameView& view, const FirstPersonHand* hand, IBattleStage& stage, int sectionId,
                       std::span<bool> flags, std::span<Platform::RaycastHit> hits) {
  std::fill(flags.begin(), flags.end(), false);
  stage.DisableEnemyOutlines(sectionId);
  if (!hand) return;
  const auto& weapons = hand->Weapons();
  const size_t markers = std::min({static_cast<size_t>(std::max(0, view.Markers().CounterMarkerVisibleCount())),
                                   flags.size(), hits.size(), weapons.size()});
  for (size_t i = 0; i < markers; ++i)
    flags[i] =
        stage.CheckEnemyOutline(weapons[i].Get(), view.Markers().CounterMarkerPointToRay(static_cast<int>(i)), hits[i]);
}

Platform::Ray CounterThrowRay(const glm::vec3& from, bool aimsAtEnemy, const glm::vec3& aimPoint,
                              const Platform::Ray& markerRay) {
  // An enemy's point is the one stored on the last aimed frame, even if that enemy has fallen since.
  const glm::vec3 target =
      aimsAtEnemy ? aimPoint : markerRay.origin + MISS_TARGET_DISTANCE * markerRay.direction + MISS_TARGET_NUDGE;
  const glm::vec3 direction = target - from;
  // A target on the hand itself would give no direction at all: throw straight ahead then.
  return Platform::Ray(
      from, glm::dot(direction, direction) > 1e-12f ? glm::normalize(direction) : glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace Project
