// Entering a section: straight onto its place after loading, or by travelling there from the section
// just won; the trip itself is the section travel's.
#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "frame/SceneManager.h"
#include "platform/core/Node.h"
#include "stage/IBattleStage.h"

namespace Project {

void IngameScene::ChangeSection(int sectionId, bool travelFromWonSection) {
  _currentSectionId = sectionId;
  if (IngameView* view = _ingameView.Get()) view->SetPlayingLayout(sectionId);
  _playerHp = _playerMaxHp;
  _results.EnterSection(sectionId);
  if (travelFromWonSection) _results.CreditFinishedSection(_currentStageData);
  _results.OnFirebaseStageStart();
  const SceneManager* manager = SceneManager::Instance();
  if (const CommonData* data = manager ? manager->CommonData.get() : nullptr)
    _currentStageData = data->StageDataLoader.Get(data->StageId, sectionId, data->RandomStageMeshId);

  IBattleStage* stage = BattleStage();
  const StageSectionData* authored = stage ? stage->GetSectionData(sectionId) : nullptr;
  Player* player = _player.Get();
  // A section the stage has no record for is fought where the player stands.
  _currentSectionData = authored ? *authored : StageSectionData::Create(player ? player->GetNode() : nullptr);
  _currentSectionContainsBoss = stage && stage->ContainsBoss(sectionId);
  _currentGroupId = 1;
  CreateGroupBattleData();
  // The arrow pick-ups lie on the way into a section: only a trip there shows them.
  if (stage) stage->AppearSectionObjects(sectionId, travelFromWonSection);

  if (travelFromWonSection) {
    StartRoutine(CoChangeSection());
    return;
  }
  if (const Platform::Node* place = _currentSectionData.PlayerTrans())
    _travel.ApplyPlayerAndCameraTrans(place->Position(), place->Rotation(), _currentSectionContainsBoss);
  if (_currentSectionContainsBoss && _bossBattleType == Project::BossBattleType::RapidFire) {
    ChangeToBossCameraForRapidFire(0.0f);
    if (player) player->EquipArrowForBossBattle();
  }
}

Platform::Routine IngameScene::CoChangeSection() {
  // The section's record is copied into the trip, which keeps it whatever becomes of the scene's.
  return _travel.CoChangeSection(_currentSectionData, _currentSectionContainsBoss,
                                 _currentSectionContainsBoss && _bossBattleType == Project::BossBattleType::RapidFire);
}

}  // namespace Project
