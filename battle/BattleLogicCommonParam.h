#pragma once
// The references every battle logic shares, built once when the in-game scene has loaded.
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "stage/CameraFader.h"
#include "stage/Player.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

class IngameScene;

struct BattleLogicCommonParam {
  Platform::Ref<IngameScene> controller;
  Platform::Ref<IngameView> view;
  Platform::Ref<CameraFader> cameraFader;
  Platform::Ref<Platform::Component> stageMesh;
  Platform::Ref<Platform::Node> stageParentTrans;
  Platform::Ref<Player> player;
  Platform::Ref<FirstPersonHand> rightFPHand;
};

}  // namespace Project
