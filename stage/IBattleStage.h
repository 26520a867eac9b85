#pragma once
// What the in-game scene and its parts (the battle logics, the boss battle, the section travel, the
// damage and counter steps) and the autoplay bot ask of the loaded stage: its sections and groups,
// the enemies' throws and the player's, the counter outline, and read access to what stands on it.
// The stage mesh implements it; tests give the battle a stage of their own. Only the scene's stage
// loading names the concrete stage.
//
// Sections are numbered from 1; groups from 1 (0 is a parachute rider that has not landed yet).
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "stage/StageMeshEvent.h"
#include "stage/StageSectionData.h"

namespace Project {

class Boss;
class Enemy;
class Hostage;
class ItemArrow;
class ObstacleBase;
class WeaponBase;

class IBattleStage {
 public:
  using EnemyCallback = std::function<void(Enemy*)>;
  using ItemGetCallback = std::function<void(ItemArrow*)>;

  virtual ~IBattleStage() = default;

  // --- sections ---
  // The authored record of section S (from 1), or nothing.
  virtual const StageSectionData* GetSectionData(int sectionId) const = 0;
  virtual int GetSectionNumber() const = 0;
  virtual bool ContainsBoss(int sectionId) const = 0;
  // The stage's boss, of whatever section, or none; the boss of the section shown last, or none.
  virtual Boss* GetBoss() const = 0;
  virtual Boss* CurrentSectionBoss() const = 0;
  // Shows the section's actors and hides the rest; the arrow pick-ups on the way only when the player
  // travels there from the section before.
  virtual void AppearSectionObjects(int sectionId, bool enteredByTravel) = 0;
  virtual void StartMoveFloatingObjects() = 0;
  // True when the section has hostages to cheer.
  virtual bool PlayHostagesWinAnimation(int sectionId) = 0;
  virtual void PlayEnemiesWalking(int sectionId) = 0;
  virtual void ChangeArrowSkin(int skinId) = 0;
  virtual void SetTimeScale(float timeScale) = 0;
  // An arrow pick-up on the way was taken.
  virtual void SetItemGetEventCallback(const ItemGetCallback& callback) = 0;
  virtual void UnsetItemGetEventCallback() = 0;

  // --- groups ---
  // The next group after groupId, cyclically, that has living enemies; 0 when none has.
  virtual int RotateGroupId(int sectionId, int groupId) const = 0;
  virtual int CountLivingEnemies(int sectionId, int groupId) const = 0;
  // Every living enemy of the section, whatever its group.
  virtual int CountLivingEnemiesInSection(int sectionId) const = 0;
  // Gives the section's unassigned enemies (group 0) a group of their own; true when one joined.
  virtual bool CheckAndJoinNewEnemies() = 0;
  // The group's enemies that still wait to throw.
  virtual int CountShotStandbyEnemies(int sectionId, int groupId) const = 0;
  // A beaten enemy brings the group's next throw forward.
  virtual void SkipFastestEnemyShootDelay(int sectionId, int groupId, Enemy* beatEnemy) = 0;
  virtual void ReEquipEnemyWeapons(int groupId) = 0;

  // --- throwing ---
  virtual void PlayLivingEnemiesWeaponMotion(int sectionId, int groupId, bool ignoreShootDelay,
                                             const EnemyCallback& onStarted, const EnemyCallback& onCancelled,
                                             const EnemyCallback& onShot) = 0;
  virtual void DestroyEnemyShootWeapon(int sectionId, int groupId, WeaponBase* weapon) = 0;
  virtual void DestroyEnemyShootWeapons(int sectionId) = 0;
  virtual void DestroyEnemyShootWeapons(int sectionId, int groupId) = 0;
  // Weapons of the group's enemies now in flight.
  virtual int CountEnemyShootWeapons(int sectionId, int groupId) const = 0;
  // Every weapon still flying from an enemy of the section, from index 0; the count written, never
  // more than the span holds.
  virtual int GetEnemyShootWeaponsNonAlloc(int sectionId, std::span<WeaponBase*> weapons) const = 0;
  // One ray per weapon id, same order. A throw that cannot be made is reported to the consumer as
  // spent, so a battle counting landings is not left waiting for it.
  virtual void StartShootFromPlayer(int sectionId, const std::vector<int>& weaponIds,
                                    const std::vector<Platform::Ray>& rays) = 0;
  // The active battle's consumer of stage events; the weapons and dispatchers receive it at the next
  // StartShootFromPlayer.
  virtual void SetStageEventCallback(StageMeshEventCallback callback) = 0;
  virtual void UnsetStageEventCallback() = 0;

  // --- counter outline ---
  virtual void DisableEnemyOutlines(int sectionId) = 0;
  // Lights the outline of the enemy a counter throw along the ray would hit; the hit into result.
  virtual bool CheckEnemyOutline(const WeaponBase* weapon, const Platform::Ray& ray, Platform::RaycastHit& result) = 0;

  // --- what stands on the stage, for reading ---
  virtual const std::vector<Platform::Ref<Enemy>>& AllEnemies() const = 0;
  virtual const std::vector<Platform::Ref<Hostage>>& Hostages() const = 0;
  virtual const std::vector<Platform::Ref<ObstacleBase>>& AllObstacles() const = 0;
};

}  // namespace Project
