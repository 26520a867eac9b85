#include "platform/storage/DurableWriter.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/storage/FileStream.h"

namespace Platform::DurableWriter {
namespace {

struct Job {
  std::string path;
  std::string bytes;
};

struct State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> waiting;
  bool busy = false;  // a job is being written
  bool stopping = false;
  std::map<std::string, std::string> failures;  // by path
  std::string firstFailure;                     // since the last Flush
  std::thread thread;
};

// An empty answer is success.
std::string Commit(const Job& job) {
  std::string error;
  if (FileStream::ReplaceContent(job.path, job.bytes, &error)) return {};
  return error.empty() ? job.path + ": the write failed" : error;
}

void Run(State* s) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    s->changed.wait(lock, [s] { return s->stopping || !s->waiting.empty(); });
    if (s->waiting.empty()) return;  // stopping, nothing left
    Job job = std::move(s->waiting.front());
    s->waiting.pop_front();
    s->busy = true;
    lock.unlock();
    std::string error = Commit(job);
    lock.lock();
    s->busy = false;
    if (error.empty()) {
      s->failures.erase(job.path);
    } else {
      if (s->firstFailure.empty()) s->firstFailure = error;
      s->failures[job.path] = std::move(error);
    }
    s->changed.notify_all();
  }
}

void StopAtExit();

// One state per process: a forked child inherits the parent's jobs but not its thread, so it leaves
// them to the parent (which writes them) and starts afresh.
State* Current(bool start) {
  static State* state = nullptr;
  static pid_t owner = 0;
  static bool exitHook = false;
  const pid_t self = ::getpid();
  if (!state || owner != self) {
    state = new State();  // a parent's state in a child is left alone: never used, never freed
    owner = self;
    exitHook = false;
  }
  if (start && !state->thread.joinable()) {
    state->thread = std::thread(Run, state);
    if (!exitHook) {
      exitHook = true;
      std::atexit(StopAtExit);
    }
  }
  return state;
}

// The last save is on disk before the process ends.
void StopAtExit() {
  State* s = Current(false);
  {
    std::lock_guard lock(s->mutex);
    s->stopping = true;
  }
  s->changed.notify_all();
  if (s->thread.joinable()) s->thread.join();
}

}  // namespace

void ReplaceLater(std::string path, std::string bytes) {
#ifdef __EMSCRIPTEN__
  // The browser build runs without threads: the same durable steps happen here, at once.
  State* s = Current(false);
  std::string error = Commit(Job{path, std::move(bytes)});
  std::lock_guard lock(s->mutex);
  if (error.empty()) {
    s->failures.erase(path);
  } else {
    if (s->firstFailure.empty()) s->firstFailure = error;
    s->failures[path] = std::move(error);
  }
#else
  State* s = Current(true);
  std::lock_guard lock(s->mutex);
  for (Job& job : s->waiting) {
    if (job.path != path) continue;
    job.bytes = std::move(bytes);  // superseded before it began: the newer content goes instead
    return;
  }
  s->waiting.push_back({std::move(path), std::move(bytes)});
  s->changed.notify_all();
#endif
}

bool Flush(std::string* error) {
  State* s = Current(false);
  std::unique_lock lock(s->mutex);
  s->changed.wait(lock, [s] { return s->waiting.empty() && !s->busy; });
  if (s->firstFailure.empty()) return true;
  if (error) *error = s->firstFailure;
  s->firstFailure.clear();
  return false;
}

std::optional<std::string> TakeFailure(const std::string& path) {
  State* s = Current(false);
  std::lock_guard lock(s->mutex);
  auto it = s->failures.find(path);
  if (it == s->failures.end()) return std::nullopt;
  std::string error = std::move(it->second);
  s->failures.erase(it);
  if (s->firstFailure == error) s->firstFailure.clear();
  return error;
}

}  // namespace Platform::DurableWriter
