// Frame routines: when they run, what they wait for, and what ends them.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace {

class Host : public Platform::Component {
 public:
  int steps = 0;
  int updatesSeenByRoutine = -1;
  int updates = 0;
  void Update() override { ++updates; }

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
  Platform::Routine StopsItself() {
    ++steps;
    StopAllRoutines();
    co_await Platform::WaitFrame();
    ++steps;  // never reached
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Platform::Engine engine{Platform::EngineConfig{}};
  Host* host = Platform::Node::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtStartThenOncePerFrameAfterUpdates) {
  auto h = host->StartRoutine(host->CountFrames(2));
  EXPECT_EQ(host->steps, 1);
  EXPECT_TRUE(h.IsRunning());
  engine.RunFrame();
  EXPECT_EQ(host->steps, 2);
  EXPECT_EQ(host->updatesSeenByRoutine, 1) << "routines resume after the frame's updates";
  engine.RunFrame();
  EXPECT_EQ(host->steps, 3);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, SecondsAreScaledTime) {
  host->StartRoutine(host->WaitThenStep(0.2f));
  for (int i = 0; i < 11; ++i) engine.RunFrame();
  EXPECT_EQ(host->steps, 0);
  engine.RunFrame();  // 12 frames of 1/60 s
  EXPECT_EQ(host->steps, 1);

  host->steps = 0;
  Platform::Time::SetTimeScale(0.5f);
  host->StartRoutine(host->WaitThenStep(0.2f));
  for (int i = 0; i < 12; ++i) engine.RunFrame();
  EXPECT_EQ(host->steps, 0) << "half speed: 0.2 s takes 24 frames";
  for (int i = 0; i < 12; ++i) engine.RunFrame();
  EXPECT_EQ(host->steps, 1);
  Platform::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
  auto a = host->StartRoutine(host->CountFrames(100));
  host->GetNode()->SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  host->GetNode()->SetActive(true);
  auto b = host->StartRoutine(host->CountFrames(100));
  engine.RunFrame();
  Platform::Destroy(host->GetNode());
  engine.RunFrame();
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(engine.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  auto a = host->StartRoutine(host->CountFrames(100));
  host->SetEnabled(false);
  engine.RunFrame();
  EXPECT_TRUE(a.IsRunning());
  EXPECT_EQ(host->steps, 2);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
  auto worker = host->StartRoutine(host->CountFrames(3));
  host->StartRoutine(host->WaitFor(worker));
  int frames = 0;
  while (worker.IsRunning()) {
    EXPECT_EQ(host->steps, 1 + frames);
    engine.RunFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(host->steps, 5) << "the waiter resumed in the frame the worker ended";
}

TEST_F(RoutineTest, ARoutineCanStopItselfSafely) {
  host->StartRoutine(host->StopsItself());
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(host->steps, 1);
  EXPECT_EQ(engine.GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
  host->GetNode()->SetActive(false);
  auto h = host->StartRoutine(host->CountFrames(1));
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(host->steps, 0);
}

}  // namespace
