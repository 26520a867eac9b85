#pragma once
// Work an SDK stand-in posts back to the main thread: each item runs on a later frame than the one
// that posted it, never inside the call, once its latency of unscaled time has passed. One queue per
// stand-in, so a test can drain or count one service's work without the others'.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class ContinuationQueue {
 public:
  void Post(double delaySeconds, std::function<void()> run);
  // Runs the items that are due; an item may post the next one, which then waits its own turn.
  void RunDue();
  size_t Pending() const { return _tasks.size(); }
  void Clear() { _tasks.clear(); }

 private:
  struct Task {
    int64_t afterFrame;  // runs on a later frame than this one
    double dueTime;      // and once unscaled time has reached this
    std::function<void()> run;
  };
  std::vector<Task> _tasks;
  // Reused, so that a frame with nothing due allocates nothing.
  std::vector<Task> _due;
};

}  // namespace Platform
