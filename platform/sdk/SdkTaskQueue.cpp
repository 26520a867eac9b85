#include "platform/sdk/SdkTaskQueue.h"

#include <cstdint>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/time/Time.h"

namespace Platform::SdkTaskQueue {
namespace {

struct Task {
  int64_t afterFrame;  // runs on a later frame than this one
  double dueTime;      // and once unscaled time has reached this
  std::function<void()> run;
};

std::vector<Task>& Tasks() {
  static std::vector<Task> tasks;
  return tasks;
}

// An engine forgets its hooks when it goes, and tests make a new engine per case, so the hook is
// renewed whenever the engine changes.
Engine* g_hookedEngine = nullptr;

void EnsureFrameHook() {
  Engine* engine = Engine::Instance();
  if (!engine || engine == g_hookedEngine) return;
  g_hookedEngine = engine;
  engine->AddLateFrameHook([] { RunDue(); });
  engine->AddShutdownHook([] { g_hookedEngine = nullptr; });
}

}  // namespace

void Post(double delaySeconds, std::function<void()> run) {
  EnsureFrameHook();
  Tasks().push_back({Time::FrameCount(), Time::UnscaledTimeSinceStart() + delaySeconds, std::move(run)});
}

void RunDue() {
  const int64_t frame = Time::FrameCount();
  const double now = Time::UnscaledTimeSinceStart();
  // Take the due ones out first: a continuation may well post the next task.
  std::vector<Task> due;
  auto& tasks = Tasks();
  for (size_t i = 0; i < tasks.size();) {
    if (tasks[i].afterFrame < frame && tasks[i].dueTime <= now + 1e-9) {
      due.push_back(std::move(tasks[i]));
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (auto& task : due)
    if (task.run) task.run();
}

size_t Pending() { return Tasks().size(); }

void Clear() { Tasks().clear(); }

}  // namespace Platform::SdkTaskQueue
