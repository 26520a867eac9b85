#pragma once
// The references every battle logic shares, built once when the in-game scene has loaded.
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Project {

class IngameScene;

struct BattleLogicCommonParam {
  Platform::Ref<IngameScene> controller;
  Platform::Ref<Platform::Component> stageMesh;
  Platform::Ref<Platform::Node> stageParentTrans;
};

}  // namespace Project
