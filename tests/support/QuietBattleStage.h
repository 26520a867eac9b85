/*
 * Stands in for a stage without keeping any state that changes: queries answer null, zero, false
 * or an empty list, and commands have empty bodies. No method calls another, so overriding one
 * leaves the other answers as they were. Callbacks passed in are neither stored nor run.
 */
#pragma once
// A battle stage that has nothing on it and does nothing: a test's own stage derives from it and
// answers only the questions its test asks.
#include <vector>

#include "platform/core/Ref.h"
#include "stage/IBattleStage.h"

namespace TestSupport {

class QuietBattleStage : public Project::IBattleStage {
 public:
  const Project::StageSectionData* GetSectionData(int) const override { return nullptr; }
  int GetSectionNumber() const override { return 0; }
  bool ContainsBoss(int) const override { return false; }
  Project::Boss* GetBoss() const override { return nullptr; }
  Project::Boss* CurrentSectionBoss() const override { return nullptr; }
  void AppearSectionObjects(int, bool) override {}
  void StartMoveFloatingObjects() override {}
  bool PlayHostagesWinAnimation(int) override { return false; }
  void PlayEnemiesWalking(int) override {}
  void ChangeArrowSkin(int) override {}
  void SetTimeScale(float) override {}
  void SetItemGetEventCallback(const ItemGetCallback&) override {}
  void UnsetItemGetEventCallback() override {}

  int RotateGroupId(int, int) const override { return 0; }
  // Not derived from AllEnemies: a test stage that lists two enemies there still counts 0 here and
  // in CountLivingEnemiesInSection until it overrides these too.
  int CountLivingEnemies(int, int) const override { return 0; }
  int CountLivingEnemiesInSection(int) const override { return 0; }
  bool CheckAndJoinNewEnemies() override { return false; }
  int CountShotStandbyEnemies(int, int) const override { return 0; }
  void SkipFastestEnemyShootDelay(int, int, Project::Enemy*) override {}
  void ReEquipEnemyWeapons(int) override {}

  // None of the three callbacks is called, so a test whose code goes on from one must override
  // this and call it.
  void PlayLivingEnemiesWeaponMotion(int, int, bool, const EnemyCallback&, const EnemyCallback&,
                                     const EnemyCallback&) override {}
  void DestroyEnemyShootWeapon(int, int, Project::WeaponBase*) override {}
  void DestroyEnemyShootWeapons(int) override {}
  void DestroyEnemyShootWeapons(int, int) override {}
  int CountEnemyShootWeapons(int, int) const override { return 0; }
  // The span is left unwritten; with 0 returned, its entries keep whatever the caller had in them.
  int GetEnemyShootWeaponsNonAlloc(int, std::span<Project::WeaponBase*>) const override { return 0; }
  void StartShootFromPlayer(int, const std::vector<int>&, const std::vector<Platform::Ray>&) override {}
  void SetStageEventCallback(Project::StageMeshEventCallback) override {}
  void UnsetStageEventCallback() override {}

  void DisableEnemyOutlines(int) override {}
  // The hit is left as passed in, so it means nothing after this false.
  bool CheckEnemyOutline(const Project::WeaponBase*, const Platform::Ray&, Platform::RaycastHit&) override {
    return false;
  }

  // These three return references, so the lists are members that live as long as the stage; a
  // local vector would dangle.
  const std::vector<Platform::Ref<Project::Enemy>>& AllEnemies() const override { return _enemies; }
  const std::vector<Platform::Ref<Project::Hostage>>& Hostages() const override { return _hostages; }
  const std::vector<Platform::Ref<Project::ObstacleBase>>& AllObstacles() const override { return _obstacles; }

 private:
  // Private, so a derived stage cannot fill these: it overrides the accessor and returns a vector
  // of its own.
  std::vector<Platform::Ref<Project::Enemy>> _enemies;
  std::vector<Platform::Ref<Project::Hostage>> _hostages;
  std::vector<Platform::Ref<Project::ObstacleBase>> _obstacles;
};

}  // namespace TestSupport
