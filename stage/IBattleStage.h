#pragma once
// What the in-game state machine asks of the loaded stage: its sections and the living enemies of
// each group. The stage mesh implements it; tests give the machine a stage of their own.
#include "stage/StageSectionData.h"

namespace Project {

class IBattleStage {
 public:
  virtual ~IBattleStage() = default;
  // The authored record of section S (from 1), or nothing.
  virtual const StageSectionData* GetSectionData(int sectionId) const = 0;
  virtual int GetSectionNumber() const = 0;
  virtual bool ContainsBoss(int sectionId) const = 0;
  // The next group after groupId, cyclically, that has living enemies; 0 when none has.
  virtual int RotateGroupId(int sectionId, int groupId) const = 0;
  virtual int CountLivingEnemies(int sectionId, int groupId) const = 0;
  // Every living enemy of the section, whatever its group.
  virtual int CountLivingEnemiesInSection(int sectionId) const = 0;
  // Gives the section's unassigned enemies (group 0) a group of their own; true when one joined.
  virtual bool CheckAndJoinNewEnemies() = 0;
  // Weapons of the group's enemies now in flight.
  virtual int CountEnemyShootWeapons(int sectionId, int groupId) const = 0;
  virtual void SetTimeScale(float timeScale) = 0;
};

}  // namespace Project
