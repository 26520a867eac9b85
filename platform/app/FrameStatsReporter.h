#pragma once
// The game's own frame statistics (--stats): every few seconds of play, and once more for the whole
// run when the reporter goes, one line of frame time (median, p95, worst), logic and physics time,
// draw calls, triangles and heap allocations per frame. In a window the same figures show in a small
// overlay at the top of the screen.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/FrameStats.h"

namespace Platform {

class Engine;
struct FrameTiming;
class StatsOverlay;

class FrameStatsReporter {
 public:
  static constexpr double REPORT_EVERY_SECONDS = 3.0;  // of the frame clock: virtual when headless
  using AllocationCounter = long long (*)();           // -1: not counted
  using Printer = std::function<void(const std::string&)>;

  // Watches every frame of engine from now on. print gets each line (stdout when empty).
  FrameStatsReporter(Engine& engine, AllocationCounter allocations, Printer print = {});
  // Prints the whole run's line and stops watching.
  ~FrameStatsReporter();
  FrameStatsReporter(const FrameStatsReporter&) = delete;
  FrameStatsReporter& operator=(const FrameStatsReporter&) = delete;

  const FrameStats& Stats() const { return _stats; }

 private:
  void OnFrame(const FrameTiming& timing);

  Engine& _engine;
  AllocationCounter _allocations;
  Printer _print;
  FrameStats _stats;
  std::unique_ptr<StatsOverlay> _overlay;
  long long _lastAllocationCount = -1;
  double _lastReport = 0.0;
};

}  // namespace Platform
