/*
 * Keeps the hit points of a scene's latest real-time battle, refreshed on each read while that
 * battle runs, and turns to the scene's own once the kept ones no longer apply.
 */
#include "tools/autoplay/BattleHpReader.h"

#include "battle/IngameScene.h"
#include "battle/RealtimeEnemyBattleLogic.h"

namespace Autoplay {

BattleHpReader::Reading BattleHpReader::Read(const Project::IngameScene& scene) {
  if (&scene != _scene) {
    _scene = &scene;
    _held = false;
  }
  if (const auto* logic = dynamic_cast<const Project::RealtimeEnemyBattleLogic*>(scene.GetBattleLogic());
      logic && logic->IsInitialized()) {
    _held = true;
    _section = scene.CurrentSectionId();
    _hp = logic->PlayerHp();
    _maxHp = logic->PlayerMaxHp();
    return {_hp, _maxHp, true};
  }
  // The frame that took the last hit point dropped the battle before it could be read again.
  if (_held && scene.GetState() == Project::IngameScene::State::CatchFailed) _hp = 0;
  // Kept values outlive the battle only within its own section; once let go, the scene's numbers
  // stand until another real-time battle is read.
  const bool over = scene.GetState() != Project::IngameScene::State::Playing;
  if (_held && (over || scene.GetPlayingPhase() == Project::IngameScene::PlayingPhase::EnemyLogic) &&
      _section == scene.CurrentSectionId())
    return {_hp, _maxHp, false};
  _held = false;
  return {scene.PlayerHp(), scene.PlayerMaxHp(), false};
}

}  // namespace Autoplay
