/*
 * Collects per-frame timings and renderer counts and reduces them to medians, 95th percentiles,
 * means and worst values. Add feeds each sample to two sets of records: the current window, which
 * keeps exact times, and the whole run, which keeps only bucket counts and sums. TakeWindow
 * summarises and empties the first, while Total reads the second without changing it. Both use the
 * same rank rule, so their percentiles differ only by the width of a bucket and by the frames they
 * cover.
 */
#include "platform/app/FrameStats.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr double FRAME_STEP_MS = 0.01;
constexpr size_t FRAME_BUCKETS = 50000;  // up to half a second
constexpr double LOGIC_STEP_MS = 0.001;
constexpr size_t LOGIC_BUCKETS = 50000;  // up to 50 ms

// Nearest rank: the smallest value that at least p of the values do not exceed.
size_t Rank(double p, size_t n) {
  // The result is a zero-based index: for ten values, p 0.5 gives 4 and p 0.95 gives ceil(9.5) - 1
  // = 9. The clamp needs n to be at least 1, which is why both callers return early when there is
  // nothing to rank.
  const auto r = static_cast<size_t>(std::ceil(p * static_cast<double>(n)));
  return std::clamp<size_t>(r, 1, n) - 1;
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0.0;
  const size_t k = Rank(p, values.size());
  // Puts only the k-th value in its sorted place, which is cheaper than a full sort but reorders
  // the vector, so callers pass a copy.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

}  // namespace

// Each histogram gets one bucket beyond its range for the overflow. The reserved sizes match the
// limit that Add enforces, so the window's lists do not grow later.
FrameStats::FrameStats()
    : _frameHistogram{FRAME_STEP_MS, std::vector<uint32_t>(FRAME_BUCKETS + 1, 0)},
      _logicHistogram{LOGIC_STEP_MS, std::vector<uint32_t>(LOGIC_BUCKETS + 1, 0)} {
  _window.frameMs.reserve(WINDOW_CAPACITY);
  _window.logicMs.reserve(WINDOW_CAPACITY);
  _scratch.reserve(WINDOW_CAPACITY);
}

void FrameStats::Histogram::Add(double ms) {
  // Negative times count as zero. The limit is compared as a double before the cast, because
  // converting a value too large for size_t is undefined.
  const double at = std::max(0.0, ms) / stepMs;
  const size_t last = counts.size() - 1;
  ++counts[at >= static_cast<double>(last) ? last : static_cast<size_t>(at)];
}

double FrameStats::Histogram::Percentile(double p, long long n) const {
  if (n <= 0) return 0.0;
  const size_t rank = Rank(p, static_cast<size_t>(n));
  size_t seen = 0;
  for (size_t b = 0; b < counts.size(); ++b) {
    seen += counts[b];
    // Strictly greater, because rank is zero-based. With counts 2 and 3, the median of five has
    // rank 2: the first bucket covers ranks 0 and 1, so the second holds it. The answer is the
    // bucket's middle, so bucket 1670 of the frame histogram reads 16.705 ms.
    if (seen > rank) return (static_cast<double>(b) + 0.5) * stepMs;
  }
  return static_cast<double>(counts.size()) * stepMs;
}

void FrameStats::Sums::Add(const FrameSample& s, double frameMs, double logicMs) {
  ++frames;
  worstFrameMs = std::max(worstFrameMs, frameMs);
  worstLogicMs = std::max(worstLogicMs, logicMs);
  drawCalls += s.drawCalls;
  drawCallsMax = std::max(drawCallsMax, s.drawCalls);
  triangles += s.triangles;
  trianglesMax = std::max(trianglesMax, s.triangles);
  // A negative count means not measured; it must not lower the sum, and allocationsCounted stays
  // false if no frame was measured.
  if (s.allocations >= 0) {
    allocationsCounted = true;
    allocations += s.allocations;
    allocationsMax = std::max(allocationsMax, s.allocations);
  }
}

void FrameStats::Sums::Fill(Summary& out) const {
  // Dividing by 1 when there are no frames gives means of zero instead of NaN.
  const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
  out.frames = frames;
  out.frameWorstMs = worstFrameMs;
  out.logicWorstMs = worstLogicMs;
  out.drawCallsMean = static_cast<double>(drawCalls) / n;
  out.drawCallsMax = drawCallsMax;
  out.trianglesMean = static_cast<double>(triangles) / n;
  out.trianglesMax = trianglesMax;
  out.allocationsCounted = allocationsCounted;
  out.allocationsMean = static_cast<double>(allocations) / n;
  out.allocationsMax = allocationsMax;
}

void FrameStats::Add(const FrameSample& s) {
  const double frameMs = s.frameSeconds * 1000.0, logicMs = s.logicSeconds * 1000.0;
  // Past the capacity a frame's exact times are no longer kept, but the sums below still take it.
  // A window left open too long therefore has percentiles for its first 8192 frames and means and
  // worst values for all of them.
  if (_window.Size() < WINDOW_CAPACITY) {
    _window.frameMs.push_back(frameMs);
    _window.logicMs.push_back(logicMs);
  }
  _windowSums.Add(s, frameMs, logicMs);
  _totalSums.Add(s, frameMs, logicMs);
  _frameHistogram.Add(frameMs);
  _logicHistogram.Add(logicMs);
}

FrameStats::Summary FrameStats::TakeWindow() {
  Summary out;
  _windowSums.Fill(out);
  // Percentile shuffles the scratch copy, and the second call can work on the shuffled values
  // because the order it starts from does not matter.
  _scratch.assign(_window.frameMs.begin(), _window.frameMs.end());
  out.frameMedianMs = Percentile(_scratch, 0.5);
  out.frameP95Ms = Percentile(_scratch, 0.95);
  _scratch.assign(_window.logicMs.begin(), _window.logicMs.end());
  out.logicMedianMs = Percentile(_scratch, 0.5);
  out.logicP95Ms = Percentile(_scratch, 0.95);
  _window.frameMs.clear();
  _window.logicMs.clear();
  // Only the window starts afresh; the run's sums and histograms carry on.
  _windowSums = Sums{};
  return out;
}

// The caps at the end matter for short runs: a single frame of 16.701 ms falls in bucket 1670,
// whose middle, 16.705, would exceed the worst frame.
FrameStats::Summary FrameStats::Total() const {
  Summary out;
  _totalSums.Fill(out);
  out.frameMedianMs = _frameHistogram.Percentile(0.5, out.frames);
  out.frameP95Ms = _frameHistogram.Percentile(0.95, out.frames);
  out.logicMedianMs = _logicHistogram.Percentile(0.5, out.frames);
  out.logicP95Ms = _logicHistogram.Percentile(0.95, out.frames);
  // A histogram's answer is a bucket's middle; never above the worst frame seen.
  out.frameMedianMs = std::min(out.frameMedianMs, out.frameWorstMs);
  out.frameP95Ms = std::min(out.frameP95Ms, out.frameWorstMs);
  out.logicMedianMs = std::min(out.logicMedianMs, out.logicWorstMs);
  out.logicP95Ms = std::min(out.logicP95Ms, out.logicWorstMs);
  return out;
}

std::string FrameStats::Format(const Summary& s) {
  std::string allocations = s.allocationsCounted
                                ? fmt::format("allocations/frame {:.2f} (max {})", s.allocationsMean, s.allocationsMax)
                                : std::string("allocations not counted");
  return fmt::format(
      "{} frames | frame ms median {:.2f} p95 {:.2f} worst {:.2f} | logic+physics ms median {:.3f} p95 {:.3f} worst "
      "{:.3f} | draw calls {:.1f} (max {}) | triangles {:.0f} (max {}) | {}",
      s.frames, s.frameMedianMs, s.frameP95Ms, s.frameWorstMs, s.logicMedianMs, s.logicP95Ms, s.logicWorstMs,
      s.drawCallsMean, s.drawCallsMax, s.trianglesMean, s.trianglesMax, allocations);
}

}  // namespace Platform
