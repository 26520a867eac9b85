/*
 * Passes the game's ad requests to the mediation controller, which is looked up afresh for every
 * call because it may be missing or destroyed. Interstitials and rewarded videos go on only when
 * the controller reports itself initialised; otherwise the failure or cancel callback runs
 * instead. An accepted request carries a guard that remembers the scene it was made in, because
 * the answer may come many frames later. Interstitials answer straight from the controller's
 * callback, while a rewarded request is a frame routine that polls a shared outcome.
 */
#include "services/AdWrapper.h"

#include <memory>
#include <utility>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/time/Time.h"
#include "services/IronSourceController.h"

namespace Project {
namespace {

using Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController;

IronSourceController* Controller() { return IronSourceController::Instance(); }

// The root of the scene a request is made in; it reads empty once that scene has been unloaded.
Platform::Ref<Platform::Node> RequestingSceneRoot() {
  if (!Platform::World::Exists()) return {};
  const Platform::Scene* scene = Platform::World::Instance().ActiveScene();
  if (!scene || scene->RootCount() == 0) return {};
  return scene->GetRoot(0);
}

// One answer per request, and none into a scene that has gone.
class RequestGuard {
 public:
  // A request made without a scene has nothing to outlive: _hadScene stays false and its answer is
  // let through. Without that flag the empty ref would look like an unloaded scene.
  RequestGuard() : _sceneRoot(RequestingSceneRoot()), _hadScene(_sceneRoot.IsAlive()) {}

  // True the first time, while the requesting scene is still there.
  bool TakeAnswer() {
    if (_answered) return false;
    _answered = true;
    if (_hadScene && !_sceneRoot.IsAlive()) {
      Platform::Log::Debugf("An ad answered after its scene had gone; the answer is dropped");
      return false;
    }
    return true;
  }

 private:
  Platform::Ref<Platform::Node> _sceneRoot;
  bool _hadScene;
  bool _answered = false;
};

}  // namespace

AdWrapper& AdWrapper::Instance() {
  static AdWrapper instance;
  return instance;
}

Platform::Routine AdWrapper::Initialize() {
  IronSourceController* controller = Controller();
  if (!controller) {
    Platform::Log::Warningf("No IronSourceController in the loaded scenes; the game runs without ads");
    co_return;
  }
  controller->Initialize();
  // If the wait starts at 3.0 s, it gives up on the first frame at or after 13.0 s. A controller
  // that is ready at once ends the routine without waiting a frame.
  const double giveUpAt = Platform::Time::UnscaledTimeSinceStart() + INITIALIZE_TIMEOUT;
  while (true) {
    // Looked up again on each pass: the controller may be destroyed during the wait, and the loop
    // then ends with the warning.
    const IronSourceController* current = Controller();
    if (current && current->IsInitialized()) co_return;
    if (!current || Platform::Time::UnscaledTimeSinceStart() >= giveUpAt) break;
    co_await Platform::WaitFrame();
  }
  Platform::Log::Warningf(
      "The ad mediation did not report itself initialised within {} s; the game goes on, "
      "and ads come once it does",
      INITIALIZE_TIMEOUT);
}

bool AdWrapper::IsInitialized() const {
  const IronSourceController* controller = Controller();
  return controller && controller->IsInitialized();
}

void AdWrapper::ShowInterstitial(const Callback& onDisplayFailedCallback, Callback onFinishedCallback) {
  IronSourceController* controller = Controller();
  if (!controller || !controller->IsInitialized()) {
    if (onDisplayFailedCallback) onDisplayFailedCallback();
    return;
  }
  // std::function needs a copyable callable, so the guard is shared: every copy of the lambda uses
  // the same _answered flag.
  controller->ShowInterstitial([guard = std::make_shared<RequestGuard>(), onFinished = std::move(onFinishedCallback)] {
    if (guard->TakeAnswer() && onFinished) onFinished();
  });
}

Platform::Routine AdWrapper::ShowRewardedAd(Callback onCancelledCallback, Callback onRewardedCallback) {
  IronSourceController* controller = Controller();
  if (!controller || !controller->IsInitialized()) {
    if (onCancelledCallback) onCancelledCallback();
    co_return;
  }
  struct Outcome {
    bool cancelled = false;
    bool rewarded = false;
  };
  // Shared with the controller's callbacks, which may outlive this routine.
  const auto outcome = std::make_shared<Outcome>();
  RequestGuard guard;
  // The wait below spans frames in which the controller may be destroyed. The raw pointer cannot
  // show that; the ref can.
  const Platform::Ref<IronSourceController> owner(controller);
  controller->ShowRewardedVideo([outcome] { outcome->cancelled = true; }, [outcome] { outcome->rewarded = true; });
  while (!outcome->cancelled && !outcome->rewarded) {
    // A controller that goes while the video is up will never answer.
    if (!owner.IsAlive())
      outcome->cancelled = true;
    else
      co_await Platform::WaitFrame();
  }
  if (!guard.TakeAnswer()) co_return;
  // The reward is tested first, so it wins if both flags were set before the routine resumed.
  if (outcome->rewarded) {
    if (onRewardedCallback) onRewardedCallback();
  } else if (onCancelledCallback) {
    onCancelledCallback();
  }
}

void AdWrapper::ShowBanner() {
  if (IronSourceController* controller = Controller()) controller->ShowBanner();
}

void AdWrapper::HideBanner() {
  if (IronSourceController* controller = Controller()) controller->HideBanner();
}

}  // namespace Project
