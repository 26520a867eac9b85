/*
 * Turns every frame the engine reports into a sample, collects the samples in _stats and prints a
 * line for each finished window. The constructor takes its starting allocation count and clock
 * first and then registers OnFrame with the engine. The destructor unregisters it before printing
 * the total, so the engine has to outlive the reporter.
 */
#include "platform/app/FrameStatsReporter.h"

#include <cstdio>

#include "platform/app/Engine.h"
#include "platform/app/StatsOverlay.h"
#include "platform/render/Render.h"
#include "platform/time/Time.h"

namespace Platform {

FrameStatsReporter::FrameStatsReporter(Engine& engine, AllocationCounter allocations, Printer print)
    : _engine(engine), _allocations(allocations), _print(std::move(print)) {
  // Flushed at once: the lines are read live through a pipe (a bot run, a benchmark script).
  if (!_print)
    _print = [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
  if (!engine.Headless()) _overlay = std::make_unique<StatsOverlay>();
  _lastAllocationCount = _allocations ? _allocations() : -1;
  _lastReport = Time::UnscaledTimeSinceStart();
  // The observer holds a bare this, so it must not stay registered after the reporter is gone.
  engine.SetFrameObserver([this](const FrameTiming& timing) { OnFrame(timing); });
}

FrameStatsReporter::~FrameStatsReporter() {
  _engine.SetFrameObserver({});
  _print("stats (whole run): " + FrameStats::Format(_stats.Total()));
}

void FrameStatsReporter::OnFrame(const FrameTiming& timing) {
  FrameSample sample;
  sample.frameSeconds = timing.frameSeconds;
  sample.logicSeconds = timing.logicSeconds;
  const Render::FrameStats& drawn = Render::Stats();
  sample.drawCalls = drawn.drawCalls;
  sample.triangles = drawn.triangles;
  if (_allocations) {
    const long long now = _allocations();
    // A difference needs two real counts, as -1 means not counted: 1000 before and 1040 now give
    // 40 for this frame.
    if (now >= 0 && _lastAllocationCount >= 0) sample.allocations = now - _lastAllocationCount;
    _lastAllocationCount = now;
  }
  _stats.Add(sample);

  const double clock = Time::UnscaledTimeSinceStart();
  // A full window is reported before the interval is up. After a report at 10.0, a frame at 12.9
  // normally returns here and one at 13.0 goes on.
  if (clock - _lastReport < REPORT_EVERY_SECONDS && !_stats.WindowFull()) return;
  _lastReport = clock;
  const std::string line = FrameStats::Format(_stats.TakeWindow());
  _print("stats: " + line);
  if (_overlay) _overlay->Show(line);
  // What printing and the overlay allocated is theirs, not the next frame's.
  if (_allocations) _lastAllocationCount = _allocations();
}

}  // namespace Platform
