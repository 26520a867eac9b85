/*
 * Carries the parts of frame routines that need the world, clock or log. A Routine owns its
 * coroutine frame until released; awaiters record in the routine's shared wait state what must
 * happen before it resumes.
 */
#include "platform/routine/Routine.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace Platform {

AsyncOperation AsyncOperation::Completed() {
  AsyncOperation op;
  op._done = std::make_shared<bool>(true);
  return op;
}

AsyncOperation AsyncOperation::Pending() {
  AsyncOperation op;
  op._done = std::make_shared<bool>(false);
  return op;
}

bool RoutineHandle::IsRunning() const {
  // The world is checked first, so a handle that outlives it reads as not running.
  return _slot != 0 && World::Exists() && World::Instance().Routines().IsRunning(*this);
}

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the game goes on.
  try {
    // Rethrowing the exception in flight lets the handlers below tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Errorf("A frame routine ended with an error: {}", e.what());
  } catch (...) {
    Log::Error("A frame routine ended with an unknown error.");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    // Emptying the source keeps its destructor from destroying the same frame twice.
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

bool NestedRoutineAwaiter::await_suspend(Routine::Handle h) {
  RoutineState* parent = h.promise().state;
  RoutineHandle child = World::Instance().Routines().Start(std::move(routine), parent->owner.Get());
  // False resumes the parent at once, leaving its wait untouched, when the child ended in its
  // first step.
  if (!child.IsRunning()) return false;
  parent->wait.kind = RoutineWait::Kind::Routine;
  parent->wait.routine = child;
  return true;
}

namespace detail {
RoutineWait& CurrentWait(Routine::promise_type& p) { return p.state->wait; }
int64_t CurrentFrame() { return Time::FrameCount(); }
double CurrentTime() { return Time::TimeSinceStart(); }
}  // namespace detail

}  // namespace Platform
