// Frame routines: when they run, what they wait for, and what ends them.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace {

// Every routine body adds to steps, which lets a test tell from outside how far the bodies have
// run. The bodies work through this, so the host must outlive any routine that can still resume.
class Host : public Platform::Component {
 public:
  int steps = 0;
  // Stays -1 until CountFrames takes its first step, which keeps "not run" apart from "ran before
  // any update".
  int updatesSeenByRoutine = -1;
  int updates = 0;
  void Update() override { ++updates; }

  // Takes n + 1 steps over n frames: with n = 2 one at the start and one after each of two frames,
  // ending in the second.
  Platform::Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      updatesSeenByRoutine = updates;
      co_await Platform::WaitFrame();
    }
    ++steps;
  }
  Platform::Routine WaitThenStep(float seconds) {
    co_await Platform::WaitSeconds(seconds);
    ++steps;
  }
  Platform::Routine WaitFor(Platform::RoutineHandle other) {
    co_await other;
    ++steps;
  }
  // Stops itself while its own body is executing, so the coroutine has to stay alive until it
  // suspends at the co_await.
  Platform::Routine StopsItself() {
    ++steps;
    StopAllRoutines();
    co_await Platform::WaitFrame();
    ++steps;  // never reached
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before _host because members are initialised in order, and Node::Create is given no
  // engine: one must already exist for the node to join.
  Platform::Engine _engine{Platform::EngineConfig{}};
  Host* _host = Platform::Node::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtStartThenOncePerFrameAfterUpdates) {
  auto h = _host->StartRoutine(_host->CountFrames(2));
  EXPECT_EQ(_host->steps, 1);
  EXPECT_TRUE(h.IsRunning());
  _engine.RunFrame();
  EXPECT_EQ(_host->steps, 2);
  EXPECT_EQ(_host->updatesSeenByRoutine, 1) << "routines resume after the frame's updates";
  _engine.RunFrame();
  EXPECT_EQ(_host->steps, 3);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, SecondsAreScaledTime) {
  _host->StartRoutine(_host->WaitThenStep(0.2f));
  for (int i = 0; i < 11; ++i) _engine.RunFrame();
  EXPECT_EQ(_host->steps, 0);
  _engine.RunFrame();  // 12 frames of 1/60 s
  EXPECT_EQ(_host->steps, 1);

  _host->steps = 0;
  Platform::Time::SetTimeScale(0.5f);
  _host->StartRoutine(_host->WaitThenStep(0.2f));
  for (int i = 0; i < 12; ++i) _engine.RunFrame();
  EXPECT_EQ(_host->steps, 0) << "half speed: 0.2 s takes 24 frames";
  for (int i = 0; i < 12; ++i) _engine.RunFrame();
  EXPECT_EQ(_host->steps, 1);
  Platform::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
  auto a = _host->StartRoutine(_host->CountFrames(100));
  _host->GetNode()->SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  _host->GetNode()->SetActive(true);
  auto b = _host->StartRoutine(_host->CountFrames(100));
  _engine.RunFrame();
  Platform::Destroy(_host->GetNode());
  // Destruction gets a frame to take effect. The host may be gone afterwards, so the checks use
  // only the handle and the scheduler.
  _engine.RunFrame();
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(_engine.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  auto a = _host->StartRoutine(_host->CountFrames(100));
  _host->SetEnabled(false);
  _engine.RunFrame();
  EXPECT_TRUE(a.IsRunning());
  EXPECT_EQ(_host->steps, 2);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
  auto worker = _host->StartRoutine(_host->CountFrames(3));
  _host->StartRoutine(_host->WaitFor(worker));
  int frames = 0;
  while (worker.IsRunning()) {
    // The worker's first step came at the start and each frame adds one; the waiter adds nothing
    // yet. The third frame brings the worker's fourth step and then the waiter's, which makes 5.
    EXPECT_EQ(_host->steps, 1 + frames);
    _engine.RunFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(_host->steps, 5) << "the waiter resumed in the frame the worker ended";
}

TEST_F(RoutineTest, ARoutineCanStopItselfSafely) {
  _host->StartRoutine(_host->StopsItself());
  _engine.RunFrame();
  _engine.RunFrame();
  EXPECT_EQ(_host->steps, 1);
  EXPECT_EQ(_engine.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
  _host->GetNode()->SetActive(false);
  // The argument creates the coroutine before StartRoutine can refuse it, so steps staying at 0
  // also shows that creation alone runs none of the body.
  auto h = _host->StartRoutine(_host->CountFrames(1));
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(_host->steps, 0);
}

}  // namespace
