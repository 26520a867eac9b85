/*
 * Drives a battle logic through its hooks and lends it the scene's routines; ending is only
 * recorded here, for the owner to act on.
 */
#include "battle/BattleLogicBase.h"

#include "battle/IngameScene.h"

namespace Project {

void BattleLogicBase::Update() {
  if (!_isInitialized) {
    OnStart();
    _isInitialized = true;
  }
  OnUpdate();
}

void BattleLogicBase::Exit() { OnExit(); }

void BattleLogicBase::ExitLogic(BattleLogicChangeCode changeCode) {
  _changeCode = changeCode;
  _hasExited = true;
}

// With the controller gone the routine never starts and the handle is empty.
Platform::RoutineHandle BattleLogicBase::StartCoroutine(Platform::Routine routine) {
  IngameScene* controller = _commonParam.controller.Get();
  return controller ? controller->StartRoutine(std::move(routine)) : Platform::RoutineHandle{};
}

void BattleLogicBase::StopCoroutine(Platform::RoutineHandle& handle) {
  if (IngameScene* controller = _commonParam.controller.Get()) controller->StopRoutine(handle);
}

}  // namespace Project
