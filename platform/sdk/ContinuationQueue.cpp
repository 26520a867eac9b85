#include "platform/sdk/ContinuationQueue.h"

#include "platform/time/Time.h"

namespace Platform {

void ContinuationQueue::Post(double delaySeconds, std::function<void()> run) {
  _tasks.push_back({Time::FrameCount(), Time::UnscaledTimeSinceStart() + delaySeconds, std::move(run)});
}

void ContinuationQueue::RunDue() {
  const int64_t frame = Time::FrameCount();
  const double now = Time::UnscaledTimeSinceStart();
  // Take the due ones out first: a continuation may well post the next one. The buffer is borrowed
  // for the run, so a continuation that runs the queue again does not write into it.
  std::vector<Task> due;
  due.swap(_due);
  for (size_t i = 0; i < _tasks.size();) {
    if (_tasks[i].afterFrame < frame && _tasks[i].dueTime <= now + 1e-9) {
      due.push_back(std::move(_tasks[i]));
      _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (auto& task : due)
    if (task.run) task.run();
  due.clear();
  _due.swap(due);
}

}  // namespace Platform
