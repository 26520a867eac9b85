#pragma once
// The root of one stage: gathers every actor below it once, shows the actors of the section being
// fought and hides the rest, answers the battle's questions about sections and groups, orders groups
// to throw, aims the counter outline, fires the player's counter throws and hands the active
// battle's event consumer to everything that raises stage events.
//
// Sections exist only as the ids their actors carry (from 1; an obstacle of section 0 is in every
// section) plus one authored record each; groups only as the ids enemies carry (from 1; 0 is a
// parachute rider that has not landed yet).
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "stage/IBattleStage.h"
#include "stage/ItemArrow.h"
#include "stage/StageMeshEvent.h"
#include "stage/StageSectionData.h"

namespace Platform {
class Camera;
}

namespace Project {

class Boss;
class BossHpView;
class CommonData;
class Enemy;
class HardPillar;
class Hostage;
class IStageEventDispatcher;
class ObstacleBase;
class ObstacleBomb;
class Parachute;
class ParachuteObstacle;
class Pedestal;
class Player;
class SoftPillar;
class WeaponBase;

class StageMesh final : public Platform::Component, public IBattleStage {
 public:
  static constexpr std::string_view TYPE_NAME = "StageMesh";
  static constexpr float CHECK_OUTLINE_RAY_RADIUS = 0.1f;
  static constexpr float CHECK_OUTLINE_RAY_DISTANCE = 50.0f;
  static constexpr int CHECK_OUTLINE_RAYCASTHITS_LENGTH = 32;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // The most enemies one section may hold (riders of its parachutes included): what the battle can
  // fight at 60 frames a second (bench/section_crowd measures a frame at this many). Shipped
  // sections hold at most about twenty.
  static constexpr int MAX_ENEMIES_PER_SECTION = 200;
  // The most hits an enemy or a boss may need: one throw lands a hit, and a section of enemies with
  // millions of hit points could never be won.
  static constexpr int MAX_ENEMY_HP = 999;
  // How far from its section's player place an enemy may stand (in any axis), and how large it may
  // be made: past these it is out of every throw's reach or swallows the camera, and its section
  // never ends. The shipped stages keep within 16 units and twice the figure's size.
  static constexpr float MAX_ENEMY_DISTANCE = 200.0f;
  static constexpr float MAX_ENEMY_SCALE = 20.0f;

  // What makes the built stage unplayable, or "": checked before Initialize. file names the stage's
  // template in the message.
  std::string FindContentProblem(std::string_view file) const;

  // Once, before anything else. Parachutes claim their riders before the enemies initialise.
  void Initialize(Player* player, Platform::Camera* gameCamera, BossHpView* bossHpView, CommonData* commonData);

  // --- groups (StageMesh.Groups.cpp) ---
  bool CheckAndJoinNewEnemies() override;
  int GetMaxGroupId(int sectionId) const;
  int RotateGroupId(int sectionId, int prevGroupId) const override;
  int CountLivingEnemies(int sectionId) const;
  int CountLivingEnemies(int sectionId, int groupId) const override;
  int CountLivingEnemiesInSection(int sectionId) const override { return CountLivingEnemies(sectionId); }
  int CountShotStandbyEnemies(int sectionId, int groupId) const override;
  void SkipFastestEnemyShootDelay(int sectionId, int groupId, Enemy* beatEnemy) override;
  void ReEquipEnemyWeapons(int groupId) override;

  // --- sections ---
  const StageSectionData* GetSectionData(int sectionId) const override;
  int GetSectionNumber() const override { return static_cast<int>(_stageSectionDataArray.size()); }
  bool ContainsBoss() const;
  bool ContainsBoss(int sectionId) const override;
  Boss* GetBoss() const override;
  int HostageCount() const { return static_cast<int>(_hostages.size()); }
  // The boss of the section shown last, or none.
  Boss* CurrentSectionBoss() const override;
  void AppearSectionObjects(int sectionId, bool enteredByTravel) override;
  void StartMoveFloatingObjects() override;
  void ChangeArrowSkin(int skinId) override;
  bool PlayHostagesWinAnimation(int sectionId) override;
  void PlayEnemiesWalking(int sectionId) override;
  void StopEnemiesWalking(int sectionId);
  void SetTimeScale(float timeScale) override;
  void SetItemGetEventCallback(const ItemGetCallback& callback) override;
  void UnsetItemGetEventCallback() override;

  // --- throwing (StageMesh.Shooting.cpp) ---
  void PlayLivingEnemiesWeaponMotion(int sectionId, int groupId, bool ignoreShootDelay, const EnemyCallback& onStarted,
                                     const EnemyCallback& onCancelled, const EnemyCallback& onShot) override;
  void DestroyEnemyShootWeapon(int sectionId, int groupId, WeaponBase* weapon) override;
  void DestroyEnemyShootWeapons(int sectionId) override;
  void DestroyEnemyShootWeapons(int sectionId, int groupId) override;
  int CountEnemyShootWeapons(int sectionId, int groupId) const override;
  int GetEnemyShootWeaponsNonAlloc(int sectionId, std::span<WeaponBase*> weapons) const override;
  void StartShootFromPlayer(int sectionId, const std::vector<int>& weaponIds,
                            const std::vector<Platform::Ray>& rays) override;
  // Stored only: the weapons and dispatchers receive it at the next StartShootFromPlayer.
  void SetStageEventCallback(StageMeshEventCallback callback) override {
    _onStageMeshEventCallback = std::move(callback);
  }
  void UnsetStageEventCallback() override;
  bool HasStageEventCallback() const { return static_cast<bool>(_onStageMeshEventCallback); }

  // --- counter outline (StageMesh.Outline.cpp) ---
  void DisableEnemyOutlines(int sectionId) override;
  bool CheckEnemyOutline(const WeaponBase* weapon, const Platform::Ray& ray, Platform::RaycastHit& result) override;

  // Read access for the stage's users and tests.
  const std::vector<Platform::Ref<Enemy>>& AllEnemies() const override { return _allEnemies; }
  const std::vector<Platform::Ref<Hostage>>& Hostages() const override { return _hostages; }
  const std::vector<Platform::Ref<ObstacleBase>>& AllObstacles() const override { return _allObstacles; }
  const std::vector<Platform::Ref<ItemArrow>>& ItemArrows() const { return _itemArrows; }
  const std::vector<Platform::Ref<Parachute>>& Parachutes() const { return _parachutes; }
  size_t StageEventDispatcherCount() const { return _stageEventDispatchers.size(); }
  const Platform::Color& BackgroundColor() const { return _backgroundColor; }

 private:
  void CalcMaxGroupId();
  // One outline probe; true when it lit an enemy (result then holds the hit).
  bool ProbeEnemyOutline(const Platform::Ray& ray, Platform::RaycastHit& result);
  void CloseShootOrderGap(int sectionId, int groupId, Enemy* beatEnemy);
  static bool IsOf(const Enemy* enemy, int sectionId, int groupId);

  // Authored.
  Platform::Color _backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<StageSectionData> _stageSectionDataArray;

  // Run time.
  Platform::Ref<Player> _player;
  std::vector<Platform::Ref<ParachuteObstacle>> _parachuteObstacles;
  std::vector<Platform::Ref<Hostage>> _hostages;
  std::vector<Platform::Ref<Parachute>> _parachutes;
  std::vector<Platform::Ref<Enemy>> _allEnemies;
  std::vector<Platform::Ref<ObstacleBase>> _allObstacles;
  std::vector<Platform::Ref<Pedestal>> _pedestals;
  std::vector<Platform::Ref<ObstacleBomb>> _obstacleBombs;
  std::vector<Platform::Ref<SoftPillar>> _softPillers;
  std::vector<Platform::Ref<HardPillar>> _hardPillers;
  std::vector<Platform::Ref<ItemArrow>> _itemArrows;
  // Each held beside the component that implements it, which the Ref watches.
  struct Dispatcher {
    Platform::Ref<Platform::Component> component;
    IStageEventDispatcher* dispatcher = nullptr;
    IStageEventDispatcher* Get() const { return component.Get() ? dispatcher : nullptr; }
  };
  std::vector<Dispatcher> _stageEventDispatchers;
  std::array<Platform::RaycastHit, CHECK_OUTLINE_RAYCASTHITS_LENGTH> _checkOutlineRaycastHits{};
  std::map<int, int> _maxGroupIdBySections;
  Platform::Ref<Boss> _currentSectionBoss;
  StageMeshEventCallback _onStageMeshEventCallback;
  // SkipFastestEnemyShootDelay's working list, kept to spare an allocation per beaten enemy.
  std::vector<Enemy*> _shootOrder;
};

}  // namespace Project
