#pragma once
// The figures of the frames a run played: how long each frame took from start to start, how much of
// it the game's logic and physics took, what the renderer drew and how many heap allocations it made.
// Frames are gathered in windows (a few seconds each, summarised and started afresh) and into
// histograms for the whole run, so a long session keeps a fixed amount of memory and adding a frame
// never allocates.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct FrameSample {
  double frameSeconds = 0.0;  // start of this frame to start of the next
  double logicSeconds = 0.0;  // physics steps, updates, routines and late updates
  int drawCalls = 0;
  int64_t triangles = 0;
  long long allocations = -1;  // -1: this program does not count them
};

class FrameStats {
 public:
  // More frames than this in one window close it early (a window far faster than the display).
  static constexpr size_t WINDOW_CAPACITY = 8192;

  struct Summary {
    long long frames = 0;
    double frameMedianMs = 0.0, frameP95Ms = 0.0, frameWorstMs = 0.0;
    double logicMedianMs = 0.0, logicP95Ms = 0.0, logicWorstMs = 0.0;
    double drawCallsMean = 0.0;
    int drawCallsMax = 0;
    double trianglesMean = 0.0;
    int64_t trianglesMax = 0;
    bool allocationsCounted = false;
    double allocationsMean = 0.0;
    long long allocationsMax = 0;
  };

  FrameStats();

  void Add(const FrameSample& sample);
  bool WindowFull() const { return _window.Size() >= WINDOW_CAPACITY; }
  long long WindowFrames() const { return static_cast<long long>(_window.Size()); }
  // The frames added since the last call; starts the next window.
  Summary TakeWindow();
  // Every frame so far. Median and p95 come from histograms (10 us steps for frames, 1 us for logic).
  Summary Total() const;

  // One line: "300 frames | frame ms median 16.7 p95 17.1 worst 22.0 | logic+physics ms ...".
  static std::string Format(const Summary& summary);

 private:
  struct Window {
    std::vector<double> frameMs, logicMs;
    size_t Size() const { return frameMs.size(); }
  };
  struct Histogram {
    double stepMs;
    std::vector<uint32_t> counts;  // the last bucket holds everything above the range
    void Add(double ms);
    double Percentile(double p, long long n) const;
  };
  struct Sums {
    long long frames = 0;
    double worstFrameMs = 0.0, worstLogicMs = 0.0;
    long long drawCalls = 0;
    int drawCallsMax = 0;
    int64_t triangles = 0, trianglesMax = 0;
    bool allocationsCounted = false;
    long long allocations = 0, allocationsMax = 0;
    void Add(const FrameSample& s, double frameMs, double logicMs);
    void Fill(Summary& out) const;
  };

  Window _window;
  std::vector<double> _scratch;
  Sums _windowSums, _totalSums;
  Histogram _frameHistogram, _logicHistogram;
};

}  // namespace Platform
