#pragma once
// A headless world with an event system, the local review service in a data folder of its own, and
// a component to run the prompt's routines on, as the in-game scene does.
#include <memory>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/sdk/ReviewLocalService.h"
#include "platform/sdk/SdkTaskQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDataDir.h"
#include "support/UiFixture.h"
#include "vorn/extensions/storereview/StoreReview.h"

namespace ReviewTest {

class RoutineHost : public Platform::Component {};

class ReviewFixture : public UiTest::UiFixture {
 protected:
  ReviewFixture() {
    Platform::Node::Create("EventSystem")->AddComponent<Platform::UI::EventSystem>();
    auto service = std::make_unique<Platform::ReviewLocalService>();
    _service = service.get();
    Platform::ReviewService::SetInstance(std::move(service));
    Vorn::Extensions::StoreReviewWrapper_1_5::StoreReview::Reset();
  }
  ~ReviewFixture() override {
    Platform::ReviewService::SetInstance(nullptr);
    Vorn::Extensions::StoreReviewWrapper_1_5::StoreReview::Reset();
    Platform::SdkTaskQueue::Clear();
  }

  RoutineHost* Host() {
    if (!_host.Get()) _host = Platform::Node::Create("Ingame")->AddComponent<RoutineHost>();
    return _host.Get();
  }
  Platform::RoutineHandle StartPrompt() {
    return Host()->StartRoutine(Vorn::Extensions::StoreReviewWrapper_1_5::StoreReview::PopupReviewDialog());
  }
  // Runs frames until the dialog shows or the routine has ended, at most a second's worth.
  void RunUntilDialogOrEnd(const Platform::RoutineHandle& prompt) {
    for (int i = 0; i < 60 && prompt.IsRunning() && !_service->IsDialogOpen(); ++i) RunFrames(1);
  }
  // A finger's tap in the middle of the button, through the event system.
  void Tap(Platform::UI::Button* button) {
    ASSERT_NE(button, nullptr);
    const auto rect = button->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    TapAt(rect.Center());
  }
  void TapAt(glm::vec2 point) {
    Feed(Platform::Input::PointerAction::Down, point);
    RunFrames(2);
    Feed(Platform::Input::PointerAction::Up, point);
    RunFrames(2);
  }

  TestSupport::TempDataDir _data;
  Platform::ReviewLocalService* _service = nullptr;
  Platform::Ref<RoutineHost> _host;
};

}  // namespace ReviewTest
