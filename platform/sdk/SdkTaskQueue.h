#pragma once
// The main-thread continuations of the SDK stand-ins. A real SDK finishes its work on threads of
// its own and posts the continuation back; the stand-ins post theirs here, and they run on a later
// frame than the call, never inside it, once their latency of unscaled time has passed.
#include <cstddef>
#include <functional>

namespace Platform::SdkTaskQueue {

void Post(double delaySeconds, std::function<void()> run);
// Runs the continuations that are due. The engine calls it once per frame, after the late updates;
// tests without an engine call it themselves.
void RunDue();
size_t Pending();
// Drops what is still waiting (a test's teardown).
void Clear();

}  // namespace Platform::SdkTaskQueue
