#pragma once
// A battle logic takes over a section from the in-game scene: the scene calls Update once per frame;
// the logic ends itself with ExitLogic, and the scene then calls Exit and acts on ChangeCode. A logic
// is a plain object, so the routines it needs run on the scene's controller.
#include <functional>

#include "battle/BattleLogicChangeCode.h"
#include "battle/BattleLogicCommonParam.h"
#include "platform/routine/Routine.h"

namespace Project {

class BattleLogicBase {
 public:
  explicit BattleLogicBase(const BattleLogicCommonParam& commonParam) : _commonParam(commonParam) {}
  virtual ~BattleLogicBase() = default;
  BattleLogicBase(const BattleLogicBase&) = delete;
  BattleLogicBase& operator=(const BattleLogicBase&) = delete;

  // Runs OnStart on the first call, then OnUpdate on every call.
  void Update();
  void Exit();

  BattleLogicChangeCode ChangeCode() const { return _changeCode; }
  bool HasExited() const { return _hasExited; }
  bool IsInitialized() const { return _isInitialized; }

 protected:
  virtual void OnStart() = 0;
  virtual void OnExit() = 0;
  virtual void OnUpdate() = 0;

  void ExitLogic(BattleLogicChangeCode changeCode);
  // Routines of the logic run on the controller, which owns them.
  Platform::RoutineHandle StartCoroutine(Platform::Routine routine);
  void StopCoroutine(Platform::RoutineHandle& handle);

  const BattleLogicCommonParam& _commonParam;

 private:
  bool _isInitialized = false;
  bool _hasExited = false;
  BattleLogicChangeCode _changeCode = BattleLogicChangeCode::TurnEnemyBattle;
};

}  // namespace Project
