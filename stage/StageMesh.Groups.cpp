// Sections and groups of enemies: joining landed riders, rotating the fought group, counting, and
// keeping a group's staggered throwing order closed when one of it falls.
#include <algorithm>
#include <cstdint>

#include "stage/Enemy.h"
#include "stage/StageMesh.h"

namespace Project {

bool StageMesh::IsOf(const Enemy* enemy, int sectionId, int groupId) {
  return enemy && enemy->SectionId() == sectionId && enemy->GroupId() == groupId;
}

void StageMesh::CalcMaxGroupId() {
  _maxGroupIdBySections.clear();
  for (const auto& ref : _allEnemies) {
    const Enemy* e = ref.Get();
    if (!e) continue;
    // The first enemy of a section sets its entry, even to 0.
    auto [it, added] = _maxGroupIdBySections.try_emplace(e->SectionId(), e->GroupId());
    if (!added) it->second = std::max(it->second, e->GroupId());
  }
}

int StageMesh::GetMaxGroupId(int sectionId) const {
  const auto it = _maxGroupIdBySections.find(sectionId);
  return it == _maxGroupIdBySections.end() ? 0 : it->second;
}

bool StageMesh::CheckAndJoinNewEnemies() {
  // Every rider landed since the last call joins the one group after the section's last, read from
  // the map as it stood before this call.
  bool joined = false;
  for (const auto& ref : _allEnemies) {
    Enemy* e = ref.Get();
    if (!e || e->GroupId() != 0 || e->HasParentComponent()) continue;
    e->SetGroupId(GetMaxGroupId(e->SectionId()) + 1);
    joined = true;
  }
  if (joined) CalcMaxGroupId();
  return joined;
}

int StageMesh::RotateGroupId(int sectionId, int prevGroupId) const {
  // From prev + 1, wrapping from the last group to 1; prev itself is tried last. One look at each
  // living enemy of the section, whatever the ids: the nearest group at or after the start, else the
  // lowest one (the wrap). Counted in 64 bits, so no id is too large to step past.
  const int m = GetMaxGroupId(sectionId);
  if (m <= 0) return 0;
  const int64_t start = ((static_cast<int64_t>(prevGroupId) % m) + m) % m + 1;
  int atOrAfter = 0;
  int lowest = 0;
  for (const auto& ref : _allEnemies) {
    const Enemy* e = ref.Get();
    if (!e || e->SectionId() != sectionId || e->IsBeated()) continue;
    const int g = e->GroupId();
    if (g < 1 || g > m) continue;
    if (g >= start && (atOrAfter == 0 || g < atOrAfter)) atOrAfter = g;
    if (lowest == 0 || g < lowest) lowest = g;
  }
  return atOrAfter != 0 ? atOrAfter : lowest;
}

int StageMesh::CountLivingEnemies(int sectionId) const {
  int n = 0;
  for (const auto& ref : _allEnemies)
    if (const Enemy* e = ref.Get(); e && e->SectionId() == sectionId && !e->IsBeated()) ++n;
  return n;
}

int StageMesh::CountLivingEnemies(int sectionId, int groupId) const {
  int n = 0;
  for (const auto& ref : _allEnemies)
    if (const Enemy* e = ref.Get(); IsOf(e, sectionId, groupId) && !e->IsBeated()) ++n;
  return n;
}

int StageMesh::CountShotStandbyEnemies(int sectionId, int groupId) const {
  int n = 0;
  for (const auto& ref : _allEnemies)
    if (const Enemy* e = ref.Get(); IsOf(e, sectionId, groupId) && !e->IsBeated() && e->IsShotStandby()) ++n;
  return n;
}

void StageMesh::SkipFastestEnemyShootDelay(int sectionId, int groupId, Enemy* beatEnemy) {
  CloseShootOrderGap(sectionId, groupId, beatEnemy);
  // The list is only this call's: no enemy stays in it past the call.
  _shootOrder.clear();
}

void StageMesh::CloseShootOrderGap(int sectionId, int groupId, Enemy* beatEnemy) {
  _shootOrder.clear();
  Enemy* fastest = nullptr;
  for (const auto& ref : _allEnemies) {
    Enemy* e = ref.Get();
    if (!IsOf(e, sectionId, groupId) || e->IsBeated()) continue;
    _shootOrder.push_back(e);
    if (e->IsShotStandby() && (!fastest || e->ShootDelayTimer() < fastest->ShootDelayTimer())) fastest = e;
  }
  if (!fastest) return;
  // A beaten enemy that was never one of the group leaves no gap to close.
  if (!beatEnemy) return;
  _shootOrder.push_back(beatEnemy);
  // Equal delays keep no defined order, as the staggered order itself does not.
  std::sort(_shootOrder.begin(), _shootOrder.end(),
            [](const Enemy* a, const Enemy* b) { return a->ShootDelay() < b->ShootDelay(); });

  // The fastest throws at once; the others keep their spacing.
  const float t = fastest->ShootDelayTimer();
  for (Enemy* e : _shootOrder)
    if (!e->IsBeated() && e->IsShotStandby()) e->SubtractShootDelayTimer(t);

  const auto beaten =
      std::find_if(_shootOrder.begin(), _shootOrder.end(), [](const Enemy* e) { return e->IsBeated(); });
  if (beaten == _shootOrder.end()) return;
  const size_t k = static_cast<size_t>(beaten - _shootOrder.begin());
  float d = 0.0f;
  if (k == 0) {
    // The beaten one led the order: the next one takes its place at 0.
    if (_shootOrder.size() < 2) return;
    d = _shootOrder[1]->ShootDelay();
  } else {
    d = beatEnemy->ShootDelay();
  }
  for (size_t i = k + 1; i < _shootOrder.size(); ++i) _shootOrder[i]->SubtractShootDelay(d);
}

void StageMesh::ReEquipEnemyWeapons(int groupId) {
  for (const auto& ref : _allEnemies)
    if (Enemy* e = ref.Get(); e && e->GroupId() == groupId) e->ReEquip();
}

}  // namespace Project
