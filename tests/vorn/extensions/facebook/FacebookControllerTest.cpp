// App activations reported to the social SDK: at start once it is initialised, and on every resume.
#include "vorn/extensions/facebook/FacebookController.h"

#include <functional>

#include "support/AttributionFixture.h"

namespace {

using Vorn::Extensions::FacebookWrapper_8_1::FacebookController;
using FacebookControllerTest = AttributionTest::AttributionFixture;
using Strings = std::vector<std::string>;

FacebookController* CreateController() {
  return Platform::Node::Create("FacebookController")->AddComponent<FacebookController>();
}

TEST_F(FacebookControllerTest, StartInitialisesThenActivatesAndEveryResumeActivatesAgain) {
  FacebookController* controller = CreateController();
  // No frame has run yet, so creating the controller must neither finish the initialisation nor
  // report an activation.
  EXPECT_FALSE(_service->IsFacebookInitialized());
  EXPECT_TRUE(Activations().empty());
  RunFrames(12);  // the initialisation's latency
  ASSERT_TRUE(_service->IsFacebookInitialized());
  EXPECT_EQ(Activations(), Strings{"facebook/activate_app"});

  // Going into the pause adds nothing; the return from it adds one. The count therefore goes 1, 1,
  // 2.
  Platform::World::Instance().BroadcastApplicationPause(true);
  EXPECT_EQ(Activations().size(), 1u);
  Platform::World::Instance().BroadcastApplicationPause(false);
  EXPECT_EQ(Activations(), (Strings{"facebook/activate_app", "facebook/activate_app"}));
  // It lives through scene changes.
  EXPECT_EQ(controller->GetNode()->GetScene(), Platform::World::Instance().PersistentScene());
}

// Pause and resume both arrive before the 12 frames have passed. The resume must not add a report
// of its own to the one made on completion, so the list holds one entry, not two.
TEST_F(FacebookControllerTest, AResumeDuringInitialisationActivatesOnce) {
  CreateController();
  Platform::World::Instance().BroadcastApplicationPause(true);
  Platform::World::Instance().BroadcastApplicationPause(false);
  RunFrames(12);
  EXPECT_EQ(Activations(), Strings{"facebook/activate_app"});
}

// The SDK as a test drives it: its initialisation finishes when, and as often as, the test says.
class ScriptedSdk : public Platform::AttributionService {
 public:
  bool IsFacebookInitialized() const override { return initialized; }
  // Keeps the callback instead of running it, so the test decides when the completion is heard.
  void InitializeFacebook(std::function<void()> done) override { pending.push_back(std::move(done)); }
  void ActivateFacebookApp() override { ++activations; }
  void ConnectTenjin(std::string_view) override {}
  // Raises the flag before the callbacks run, so one that asks IsFacebookInitialized sees true.
  // The list is not emptied, so a second call repeats the same completions. A callback must not
  // start another initialisation, as growing pending would invalidate the loop.
  void FinishInitialization() {
    initialized = true;
    for (auto& done : pending) done();
  }
  bool initialized = false;
  int activations = 0;
  std::vector<std::function<void()>> pending;
};

TEST_F(FacebookControllerTest, ACompletionHeardTwiceOrAfterTheControllerWentIsIgnored) {
  auto scripted = std::make_unique<ScriptedSdk>();
  // Taken before the move, which leaves scripted null. The pointer is good only while this service
  // stays installed.
  ScriptedSdk* sdk = scripted.get();
  Platform::AttributionService::SetInstance(std::move(scripted));

  CreateController();
  ASSERT_EQ(sdk->pending.size(), 1u);
  sdk->FinishInitialization();
  sdk->FinishInitialization();  // the same completion, twice
  EXPECT_EQ(sdk->activations, 1);

  // Lowered so that the second controller has to ask for initialisation again; clearing the list
  // leaves its callback as the sole one.
  sdk->initialized = false;
  sdk->pending.clear();
  FacebookController* gone = CreateController();
  ASSERT_EQ(sdk->pending.size(), 1u);
  // The callback stays in pending after its controller is destroyed. Running it must neither touch
  // the dead controller nor count, so activations stays at the 1 from the first part.
  Platform::World::Instance().DestroyImmediate(gone->GetNode());
  sdk->FinishInitialization();
  EXPECT_EQ(sdk->activations, 1);
}

}  // namespace
