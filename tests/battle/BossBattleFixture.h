#pragma once
// A real in-game scene on a shipped boss section, played through its intro into the fight, with
// the boss, its enemy and a way to hand the fight stage events of the test's own making.
#include <cmath>

#include "battle/BossBattle.h"
#include "battle/TurnBattleFixture.h"
#include "platform/physics/Collider.h"
#include "stage/Boss.h"
#include "stage/Player.h"

namespace BossBattleTestSupport {

// A boss weapon that remembers how it was blown away.
class BlownWeapon final : public Project::WeaponBase {
 public:
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool, bool, bool) override { _shootState = ShootStateType::Stopped; }
  void BlowOff(const glm::vec3& force) override {
    _shootState = ShootStateType::BlowOff;
    blowOffForce = force;
  }
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
  void SetShootState(ShootStateType state) { _shootState = state; }
  glm::vec3 blowOffForce{0.0f};
};

class BossBattleFixture : public TurnBattleTestSupport::TurnBattleFixture {
 protected:
  // Stage 5 ends with a rapid-fire boss in section 4, stage 10 with a catching one.
  static constexpr int RAPID_FIRE_STAGE = 5;
  static constexpr int RAPID_FIRE_SECTION = 4;
  static constexpr int CATCH_STAGE = 10;
  static constexpr int CATCH_SECTION = 4;

  // Boots on the section, taps start and plays the intro through; the fight's first frame has run.
  Project::IngameScene* StartFight(int stageId, int sectionId) {
    Project::IngameScene::SetDeveloperStart(stageId, sectionId);
    Platform::SceneLoader::LoadSceneNow("Boot");
    if (!RunUntil([&] { return Ingame() && Ingame()->IsLoadFinished(); }, 600)) return nullptr;
    _scene = Ingame();
    _scene->OnStartAction();
    using Phase = Project::IngameScene::PlayingPhase;
    if (!RunUntil([&] { return _scene->GetPlayingPhase() == Phase::BossControl; }, 600)) return nullptr;
    return _scene;
  }

  Project::BossBattle* Fight() const { return _scene->GetBossBattle(); }
  Project::Boss* TheBoss() const { return Stage()->CurrentSectionBoss(); }
  Project::Enemy* BossEnemy() const { return TheBoss()->GetEnemy(); }
  Project::Player* ThePlayer() const { return _scene->GetPlayer(); }
  Platform::Collider* BossCollider() const {
    return BossEnemy()->GetNode()->GetComponentInChildren<Platform::Collider>();
  }

  // A real arrow the player has just shot, far off in the sky where it meets nothing.
  Project::WeaponBase* PlayerArrow() {
    const Platform::Ray up({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    Project::WeaponBase* w = ThePlayer()->ExecShoot(1, up, {});
    if (w) w->GetNode()->SetPosition({0.0f, 500.0f, 0.0f});
    return w;
  }
  void HitBoss(Project::WeaponBase* weapon) {
    Fight()->OnStageEvent(Project::StageMeshEvent_OnHitWeaponToEnemy(weapon, BossEnemy(), BossCollider()));
  }
  BlownWeapon* BossWeapon(const glm::vec3& position) {
    Platform::Node* n = Platform::Node::Create("BossWeapon");
    n->SetLayer(Project::LayerId::WEAPON);
    n->SetPosition(position);
    auto* weapon = n->AddComponent<BlownWeapon>();
    weapon->Initialize(1, BossEnemy()->GetCharacter());
    weapon->SetShootState(Project::WeaponBase::ShootStateType::ShotFromEnemy);
    weapon->SetDurationToPlayer(100.0f, 10.0f);
    BossEnemy()->AddShotWeapon(weapon);
    return weapon;
  }
  // Game seconds at 60 frames a second.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
};

}  // namespace BossBattleTestSupport
