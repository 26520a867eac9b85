// Throws both ways: a group's volley at the player, the weapons it has in flight, and the player's
// counter throws with the hand-over of the battle's event consumer.
#include "stage/StageMesh.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "presentation/SoundManager.h"
#include "stage/Enemy.h"
#include "stage/IStageEventDispatcher.h"
#include "stage/Player.h"
#include "weapons/WeaponBase.h"

namespace Project {

// The same three callbacks go to each thrower, so a group of three living enemies hands the
// caller's functions to three enemies, not to the group as one. Beaten enemies stay in
// _allEnemies, hence the check in the loop.
void StageMesh::PlayLivingEnemiesWeaponMotion(int sectionId, int groupId, bool ignoreShootDelay,
                                              const EnemyCallback& onStarted, const EnemyCallback& onCancelled,
                                              const EnemyCallback& onShot) {
  for (const auto& ref : _allEnemies) {
    Enemy* e = ref.Get();
    if (!IsOf(e, sectionId, groupId) || e->IsBeated()) continue;
    e->StopWalkingAndLookAtPlayer(Enemy::KEEP_MOTION);
    e->PlayWeaponShootMotion(ignoreShootDelay, onStarted, onCancelled, onShot);
  }
}

// The owner is found by comparing pointers: weapon itself is not read here, only handed on to the
// enemy that lists it. A null weapon is turned away first, since it would equal an emptied
// reference in some enemy's list.
void StageMesh::DestroyEnemyShootWeapon(int sectionId, int groupId, WeaponBase* weapon) {
  if (!weapon) return;
  for (const auto& ref : _allEnemies) {
    Enemy* e = ref.Get();
    // Beaten owners are searched too, unlike in the volley, because a weapon can still be in
    // flight after its thrower fell.
    if (!IsOf(e, sectionId, groupId)) continue;
    for (const auto& shot : e->ShotWeapons()) {
      if (shot.Get() != weapon) continue;
      e->DestroyShootWeapon(weapon);
      // Leaving both loops at once matters: the call above may change the very list being walked.
      return;
    }
  }
}

void StageMesh::DestroyEnemyShootWeapons(int sectionId) {
  for (const auto& ref : _allEnemies)
    if (Enemy* e = ref.Get(); e && e->SectionId() == sectionId) e->DestroyShootWeapons();
}

void StageMesh::DestroyEnemyShootWeapons(int sectionId, int groupId) {
  for (const auto& ref : _allEnemies)
    if (Enemy* e = ref.Get(); IsOf(e, sectionId, groupId)) e->DestroyShootWeapons();
}

// Adds up the list sizes as they stand, for beaten throwers as well, without looking at the state
// of each weapon.
int StageMesh::CountEnemyShootWeapons(int sectionId, int groupId) const {
  int n = 0;
  for (const auto& ref : _allEnemies)
    if (const Enemy* e = ref.Get(); IsOf(e, sectionId, groupId)) n += static_cast<int>(e->ShotWeapons().size());
  return n;
}

// Returns how many entries were written from the front; the rest of the span is left untouched.
// With room for 8 and 3 weapons in flight it returns 3, and entries 3 to 7 keep their old
// contents.
int StageMesh::GetEnemyShootWeaponsNonAlloc(int sectionId, std::span<WeaponBase*> weapons) const {
  // More weapons than the caller holds are left out: the caller's array is sized for the most a
  // section ever throws at once.
  size_t n = 0;
  for (const auto& ref : _allEnemies) {
    const Enemy* e = ref.Get();
    if (!e || e->SectionId() != sectionId) continue;
    for (const auto& shot : e->ShotWeapons()) {
      WeaponBase* w = shot.Get();
      // A weapon still listed by its enemy but in another state is passed over, so this result can
      // be lower than the listed number.
      if (!w || w->ShootState() != WeaponBase::ShootStateType::ShotFromEnemy) continue;
      if (n == weapons.size()) return static_cast<int>(n);
      weapons[n++] = w;
    }
  }
  return static_cast<int>(n);
}

// weaponIds[i] is thrown along rays[i]. With three ids and two rays, the third throw is dropped
// and raises the spent event instead.
void StageMesh::StartShootFromPlayer(int sectionId, const std::vector<int>& weaponIds,
                                     const std::vector<Platform::Ray>& rays) {
  SoundManager::Instance().PlaySe(SoundId::PlayerCounter);
  Player* player = _player.Get();
  for (size_t i = 0; i < weaponIds.size(); ++i) {
    // A missing ray would throw blind; the throw is dropped like one that cannot be built.
    WeaponBase* weapon = nullptr;
    if (player && i < rays.size()) weapon = player->ExecShoot(weaponIds[i], rays[i], _onStageMeshEventCallback);
    if (weapon) continue;
    Platform::Log::Warningf(
        "Stage '{}': the player's counter throw of weapon {} could not be made; it counts as spent.",
        GetNode()->PathName(), weaponIds[i]);
    // Three nulls make IsWeaponSpent() true, so the consumer gets one event for the failed throw
    // just as for a weapon that ran out its lifetime.
    if (_onStageMeshEventCallback)
      _onStageMeshEventCallback(StageMeshEvent_OnHitWeaponToEnemy(nullptr, nullptr, nullptr));
  }
  DisableEnemyOutlines(sectionId);
  for (const auto& d : _stageEventDispatchers)
    if (IStageEventDispatcher* dispatcher = d.Get()) dispatcher->SetStageEventCallback(_onStageMeshEventCallback);
}

// The stage's own copy goes last; from then on HasStageEventCallback() is false and a failed
// counter throw raises no event.
void StageMesh::UnsetStageEventCallback() {
  for (const auto& d : _stageEventDispatchers)
    if (IStageEventDispatcher* dispatcher = d.Get()) dispatcher->UnsetStageEventCallback();
  _onStageMeshEventCallback = nullptr;
}

}  // namespace Project
