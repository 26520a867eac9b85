#pragma once
// Frame routines: C++20 coroutines resumed once per frame after the updates. A routine runs its first
// step when it is started and can then wait one frame, wait seconds of scaled time, wait for another
// routine or for an asynchronous operation. Routines belong to a component and end with it.
//
//   Platform::Routine Blink() {
//     while (true) { Toggle(); co_await Platform::WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/routine/RoutineFrames.h"

namespace Platform {

class RoutineScheduler;
struct RoutineState;

// Shared completion flag of a scene load or unload and of other asynchronous engine work.
class AsyncOperation {
 public:
  AsyncOperation() = default;
  static AsyncOperation Completed();
  static AsyncOperation Pending();
  bool IsValid() const { return _done != nullptr; }
  bool IsDone() const { return !_done || *_done; }
  void MarkDone() const {
    if (_done) *_done = true;
  }

 private:
  std::shared_ptr<bool> _done;
};

// Names a started routine; reads as not running once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  bool IsValid() const { return _slot != 0; }
  explicit operator bool() const { return IsValid(); }
  void Reset() { _slot = _generation = 0; }

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

// What a routine is waiting for between two steps.
struct RoutineWait {
  enum class Kind : uint8_t { None, Frame, Seconds, Routine, Operation, Predicate };
  Kind kind = Kind::None;
  int64_t afterFrame = 0;  // Frame: resume on a frame after this one
  double untilTime = 0;    // Seconds: resume once scaled time reaches this
  RoutineHandle routine;
  AsyncOperation operation;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;  // set by the scheduler before the first step
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from RoutineFrames' free lists, so starting a routine mid-battle allocates nothing.
    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  Handle _handle{};
};

namespace detail {
RoutineWait& CurrentWait(Routine::promise_type& p);
int64_t CurrentFrame();
double CurrentTime();
}  // namespace detail

// co_await WaitFrame(): resume on the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    RoutineWait& w = detail::CurrentWait(h.promise());
    w.kind = RoutineWait::Kind::Frame;
    w.afterFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// co_await WaitSeconds(s): resume on the first frame at which s seconds of scaled time have passed.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    RoutineWait& w = detail::CurrentWait(h.promise());
    w.kind = RoutineWait::Kind::Seconds;
    w.untilTime = detail::CurrentTime() + static_cast<double>(seconds);
    w.afterFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil([&]{ return done; }): checked once per frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    RoutineWait& w = detail::CurrentWait(h.promise());
    w.kind = RoutineWait::Kind::Predicate;
    w.predicate = std::move(predicate);
    w.afterFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// co_await handle: resume once that routine has ended (at once if it already has).
struct RoutineAwaiter {
  RoutineHandle handle;
  bool await_ready() const { return !handle.IsRunning(); }
  void await_suspend(Routine::Handle h) const {
    RoutineWait& w = detail::CurrentWait(h.promise());
    w.kind = RoutineWait::Kind::Routine;
    w.routine = handle;
  }
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle h) { return {h}; }

// co_await SomeRoutine(): runs it as a nested routine of the same owner (its first step now) and
// resumes once it has ended; a nested routine that ends in its first step does not suspend at all.
struct NestedRoutineAwaiter {
  Routine routine;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline NestedRoutineAwaiter operator co_await(Routine&& r) { return {std::move(r)}; }

// co_await operation: resume once it is done (at once if it already is).
struct OperationAwaiter {
  AsyncOperation operation;
  bool await_ready() const { return operation.IsDone(); }
  void await_suspend(Routine::Handle h) const {
    RoutineWait& w = detail::CurrentWait(h.promise());
    w.kind = RoutineWait::Kind::Operation;
    w.operation = operation;
  }
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(AsyncOperation op) { return {std::move(op)}; }

}  // namespace Platform
