/*
 * Keeps one process-wide clock that BeginFrame advances and the getters read, so frame times hold
 * still until the next call. RealtimeSinceStartup instead measures from the steady clock when
 * asked.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <chrono>

namespace Platform::Time {
namespace {
struct Clock {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  int64_t frame = 0;
  float scale = 1.0f;
  // Set when the clock is first used, and again by Reset, which assigns a new Clock.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float DeltaTime() { return C().delta; }
float UnscaledDeltaTime() { return C().unscaledDelta; }
double TimeSinceStart() { return C().time; }
double UnscaledTimeSinceStart() { return C().unscaledTime; }
double RealtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - C().start).count();
}
float FixedDeltaTime() { return FIXED_DELTA_TIME; }
int64_t FrameCount() { return C().frame; }
float TimeScale() { return C().scale; }
void SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }

void BeginFrame(float unscaledDelta) {
  Clock& c = C();
  c.unscaledDelta = std::max(0.0f, unscaledDelta);
  // A scale changed during a frame first counts here, at the next one: 0.02 at scale 0.5 gives
  // 0.01.
  c.delta = c.unscaledDelta * c.scale;
  c.time += c.delta;
  c.unscaledTime += c.unscaledDelta;
  ++c.frame;
}

void Reset() {
  Clock& c = C();
  c = Clock{};
}

}  // namespace Platform::Time
