/*
 * Sets up what lasts beyond single scenes: fader, player switches and play data. Initialize runs
 * the framework's part first, then publishes the instance, and loads the tables last, so a failed
 * load still leaves a manager that can be asked.
 */
#include "frame/SceneManager.h"

#include "frame/Transition.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/Templates.h"
#include "vorn/data/CsvLoadError.h"

namespace Project {
namespace {
Platform::Ref<SceneManager> g_instance;
bool g_startFailed = false;
}  // namespace

SceneManager* SceneManager::Instance() { return g_instance.Get(); }
bool SceneManager::StartFailed() { return g_startFailed; }

void SceneManager::Initialize(Vorn::SceneManagement::SceneBase* initialPrimaryScene) {
  Vorn::SceneManagement::SceneManager::Initialize(initialPrimaryScene);
  // Created under the manager's own node, so it stays when scenes are unloaded.
  if (Platform::Node* fader = Platform::Templates::Instantiate(BLACK_FADER_PATH, GetNode())) {
    _transition = fader->GetComponentInChildren<Transition>(true);
    if (!_transition)
      Platform::Log::Warningf("'{}' carries no Transition; scene changes will not fade.", BLACK_FADER_PATH);
  }
  g_instance = this;
  g_startFailed = false;
  PlayerSwitches::Install(this);
  try {
    CommonData = std::make_unique<Project::CommonData>();
  } catch (const Vorn::CsvLoadError& e) {
    // Shipped content must never half-load: say what is broken and stop.
    Platform::Log::Errorf("The game cannot start: {}", e.what());
    // The throw comes before the assignment, so CommonData is not set by this call; callers test
    // it for null.
    g_startFailed = true;
    if (auto* engine = Platform::Engine::Instance()) engine->RequestQuit();
    return;
  }
  // SceneBase::Fade finds the fader through CommonData.
  CommonData->Transition = _transition;
  CommonData->LoadPlayData();
}

void SceneManager::OnDestroy() {
  // Withdraws only its own registration; another manager may have installed itself since.
  if (PlayerSwitches::Installed() == this) PlayerSwitches::Install(nullptr);
  Vorn::SceneManagement::SceneManager::OnDestroy();
}

}  // namespace Project
