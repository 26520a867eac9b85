#include "platform/storage/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace Platform::DurableWriter {
namespace {

struct Job {
  int fd = -1;
  std::string tempPath;
  std::string path;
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

std::string ErrnoText() { return std::strerror(errno); }

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The steps of a waiting commit: the data, the name, then the folder's entry. An empty answer is
// success.
std::string Commit(const Job& job) {
  if (::fsync(job.fd) != 0) {
    std::string error = job.path + ": sync failed: " + ErrnoText();
    ::close(job.fd);
    ::unlink(job.tempPath.c_str());
    return error;
  }
  if (::close(job.fd) != 0) {
    std::string error = job.tempPath + ": close failed: " + ErrnoText();
    ::unlink(job.tempPath.c_str());
    return error;
  }
  if (::rename(job.tempPath.c_str(), job.path.c_str()) != 0) {
    std::string error = job.path + ": rename failed: " + ErrnoText();
    ::unlink(job.tempPath.c_str());
    return error;
  }
  // Not every file system lets a folder be synced; the data already is.
  const int dir = ::open(DirectoryOf(job.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return {};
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

void CommitLater(int fd, std::string tempPath, std::string path) {
  State* s = Current(true);
  std::lock_guard lock(s->mutex);
  for (auto it = s->waiting.begin(); it != s->waiting.end(); ++it) {
    if (it->path != path) continue;
    // Superseded before it began: the newer content replaces it.
    ::close(it->fd);
    ::unlink(it->tempPath.c_str());
    s->waiting.erase(it);
    break;
  }
  s->waiting.push_back({fd, std::move(tempPath), std::move(path)});
  s->changed.notify_all();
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
