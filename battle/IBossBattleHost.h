#pragma once
// What the boss fight needs from the in-game scene: its clock, the section it is fought in, the
// world's actors, the turn battle's hand operations (the catch, the aim, the arrival of enemy weapons)
// and the cameras. The scene implements it; the fight keeps no pointer to the scene itself.
#include "platform/core/Ray.h"
#include "stage/BossBattleType.h"
#include "vorn/touch/TouchState.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Node;
}

namespace Project {

class Boss;
class FirstPersonHand;
class IBattleStage;
class IngameView;
class Player;
class WeaponBase;
struct EnemyBattleData;

class IBossBattleHost {
 public:
  virtual ~IBossBattleHost() = default;

  // --- clock and place ---
  // The battle's own time (slow motion included) and the plain scaled frame time.
  virtual float LocalDeltaTime() const = 0;
  virtual float DeltaTime() const = 0;
  virtual int StageId() const = 0;
  virtual int SectionId() const = 0;
  virtual int GroupId() const = 0;
  virtual BossBattleType GetBossBattleType() const = 0;

  // --- the world (any of them may be missing in a stripped-down scene) ---
  virtual IngameView* View() const = 0;
  virtual Player* GetPlayer() const = 0;
  virtual IBattleStage* Stage() const = 0;
  virtual FirstPersonHand* Hand() const = 0;
  virtual Platform::Node* SceneNode() const = 0;

  // --- touch 0, kept inside the window ---
  virtual Vorn::TouchState TouchState0() const = 0;
  virtual glm::vec2 TouchPosition() const = 0;

  // --- the turn battle's hand, as the catch and aim phases run it ---
  virtual EnemyBattleData& BattleData() = 0;
  virtual void UpdateCatchMarkerDrag() = 0;
  virtual void UpdateCounterMarkerDrag() = 0;
  // The catch test; in a boss fight the counter markers stack one above the other.
  static constexpr bool BOSS_FORMATION = true;
  virtual void CheckArrowCatch(bool isBossBattle) = 0;
  virtual bool CounterControlCompleted() const = 0;
  // A new aim: not completed, its minimum time counted from now.
  virtual void ResetCounterControl() = 0;
  virtual void EndMarkerDrag() = 0;
  virtual Platform::Ray GetHandToCounterMarkerRay(int counterMarkerIndex) const = 0;
  virtual void PlayCatchEffect(const glm::vec3& worldPosition, Platform::Node* parent) = 0;

  // --- enemy weapons reaching the player ---
  // How many arrived this frame (ArrivedWeapon(0 ... n-1)); total is every one looked at.
  virtual int GetWeaponsHitsToPlayer(int& totalShootWeaponNum) = 0;
  virtual WeaponBase* ArrivedWeapon(int index) const = 0;
  // Done with this frame's list: nothing of it is kept.
  virtual void ForgetArrivedWeapons(int totalShootWeaponNum) = 0;
  virtual void DestroyArrivedWeapon(WeaponBase* weapon) = 0;
  virtual int PlayerHp() const = 0;
  virtual int PlayerMaxHp() const = 0;
  virtual void SetPlayerHp(int hp) = 0;
  virtual bool PlayerDamagedHpEffectVisible() const = 0;
  // The last hit point is gone: the catch-failure sequence takes over.
  virtual void ChangeStateToCatchFailed() = 0;

  // --- cameras and markers ---
  virtual void ChangeToBossCameraForRapidFire(float duration) = 0;
  virtual void ChangeToBossCameraForCatch(float duration) = 0;
  virtual void ShowRapidFireMarker() = 0;
  // The camera eases onto an orbit around the boss and rides it for duration seconds.
  virtual void PlayBossOrbit(const Boss& boss, float duration) = 0;
};

}  // namespace Project
