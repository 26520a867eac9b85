/*
 * Runs the start-up as one routine, where each step waits for the one before, and ends by asking
 * for the in-game scene.
 */
#include "frame/BootScene.h"

#include "data/remote/FirebaseController.h"
#include "frame/SceneManager.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/templates/FieldReader.h"
#include "services/AdWrapper.h"
#include "vorn/scene/SceneLog.h"

namespace Project {

void BootScene::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_appsFlyerObjectScript", _appsFlyerObjectScript);
}

Platform::Routine BootScene::Load() {
  Vorn::SceneManagement::LogSceneEvent("Boot scene started");
  co_await Platform::WaitFrame();
  // Must come before the scene change, which unloads the boot scene together with its nodes.
  if (Platform::Node* sdk = _appsFlyerObjectScript.Get()) Platform::DontDestroyOnLoad(sdk);
  SceneManager* manager = SceneManager::Instance();
  // SceneManager::Initialize has already asked the engine to quit, so no service is started.
  if (!manager || !manager->CommonData) co_return;  // the tables failed: the start was stopped
  manager->CommonData->LoadPlayData();
  co_await AdWrapper::Instance().Initialize();
  co_await FirebaseController::WaitForRemoteConfigInitialized(REMOTE_CONFIG_TIMEOUT);
  GotoNextScene("Ingame");
}

}  // namespace Project
