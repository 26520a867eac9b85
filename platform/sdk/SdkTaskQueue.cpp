#include "platform/sdk/SdkTaskQueue.h"

#include "platform/app/Engine.h"
#include "platform/sdk/ContinuationQueue.h"

namespace Platform::SdkTaskQueue {
namespace {

ContinuationQueue& Queue() {
  static ContinuationQueue queue;
  return queue;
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
  Queue().Post(delaySeconds, std::move(run));
}

void RunDue() { Queue().RunDue(); }

size_t Pending() { return Queue().Pending(); }

void Clear() { Queue().Clear(); }

}  // namespace Platform::SdkTaskQueue
