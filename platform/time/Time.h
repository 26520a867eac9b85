#pragma once
// Frame time. The frame loop advances it once per frame: a real clock in a window, a virtual clock of
// exactly 60 frames per second headless, so that a seed and a script always give the same game.
#include <cstdint>

namespace Platform::Time {

constexpr float FIXED_DELTA_TIME = 0.02f;

float DeltaTime();          // scaled frame time of this frame
float UnscaledDeltaTime();  // frame time before the time scale
double TimeSinceStart();    // scaled time at the start of this frame
double UnscaledTimeSinceStart();
double RealtimeSinceStartup();  // wall clock, whatever the frame clock does
float FixedDeltaTime();
int64_t FrameCount();  // frames begun since start; 0 before the first
float TimeScale();     // the global scale; the game keeps it at 1
void SetTimeScale(float scale);

// Driven by the frame loop (and by tests that step time by hand).
void BeginFrame(float unscaledDelta);
void Reset();

}  // namespace Platform::Time
