/*
 * Removes the loading scene one frame into its load, then polls touch 0 and leaves on its release.
 */
#include "frame/TemplateScene.h"

#include "vorn/touch/TouchUtility.h"

namespace Project {

Platform::Routine TemplateScene::Load() {
  co_await Platform::WaitFrame();
  co_await HideLoading();
}

void TemplateScene::Update() {
  if (Vorn::TouchUtility::Instance() && Vorn::TouchUtility::Instance()->GetTouchState(0) == Vorn::TouchState::Up)
    GotoNextScene("Ingame");
}

}  // namespace Project
