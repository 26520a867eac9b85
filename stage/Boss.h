#pragma once
// A boss, beside its Enemy: a pool of hit points of its own shown on the boss gauge, and the bow it
// throws, slowly enough to be caught, once it is beaten.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stage/BossBattleType.h"

namespace Platform {
class Camera;
}

namespace Project {

class BossHpView;
class Enemy;

class Boss final : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Boss";
  // The shipped bosses never change their fighting mode by hit points: a catching boss fights by
  // catches to the end. A template (or a test) may set "_modeChangeHp" to have it knocked down there.
  static constexpr int MODE_CHANGE_HP = 0;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // Links to the Enemy on the same node both ways and fills the hit points.
  void Initialize(Platform::Camera* gameCamera, BossHpView* bossHpView);
  void ShowHpGauge();
  void HideHpGauge();
  void Damage(int damage, bool playMotion);
  void ThrowBow();
  // Forgets the weapons the boss has thrown without destroying them (the bow is the player's now).
  void RemoveBow();

  Project::BossBattleType BossBattleType() const { return _bossBattleType; }
  int MaxHp() const { return _maxHp; }
  int Hp() const { return _hp; }
  int ModeChangeHp() const { return _modeChangeHp; }
  void SetModeChangeHp(int hp) { _modeChangeHp = hp; }
  Enemy* GetEnemy() const;

 private:
  Project::BossBattleType _bossBattleType = Project::BossBattleType::RapidFire;
  int _maxHp = 1;
  int _hp = 1;
  int _modeChangeHp = MODE_CHANGE_HP;
  Platform::Ref<Enemy> _enemy;
  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<BossHpView> _bossHpView;
};

}  // namespace Project
