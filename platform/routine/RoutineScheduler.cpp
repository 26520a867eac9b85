#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {
// Slack for waits in scaled time: a frame clock that adds 1/60 twelve times must reach 0.2.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() {
  _slots.push_back(std::make_unique<RoutineState>());  // slot 0 is the empty handle
  _active.reserve(256);
  _resumeScratch.reserve(256);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.push_back(std::make_unique<RoutineState>());
  }
  RoutineState& s = *_slots[slot];
  s.handle = h;
  s.owner = owner;
  s.inUse = true;
  s.stopRequested = false;
  s.wait = RoutineWait{};
  h.promise().state = &s;
  RoutineHandle handle(slot, s.generation);
  _active.push_back(slot);
  Step(slot);
  return handle;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  if (handle._slot == 0 || handle._slot >= _slots.size()) return false;
  const RoutineState& s = *_slots[handle._slot];
  return s.inUse && s.generation == handle._generation && !s.stopRequested;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!IsRunning(handle)) return;
  RoutineState& s = *_slots[handle._slot];
  if (s.resuming) {
    s.stopRequested = true;  // it is running its step right now: end it when it suspends
    return;
  }
  Release(handle._slot);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < _active.size();) {
    uint32_t slot = _active[i];
    RoutineState& s = *_slots[slot];
    if (s.inUse && s.owner.Get() == owner && !s.stopRequested) {
      if (s.resuming) {
        s.stopRequested = true;
        ++i;
      } else {
        Release(slot);  // removes _active[i]
      }
    } else {
      ++i;
    }
  }
}

bool RoutineScheduler::IsDue(RoutineState& s) {
  RoutineWait& w = s.wait;
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frame: return Time::FrameCount() > w.afterFrame;
    case RoutineWait::Kind::Seconds:
      return Time::FrameCount() > w.afterFrame && Time::TimeSinceStart() + TIME_EPSILON >= w.untilTime;
    case RoutineWait::Kind::Routine: return !IsRunning(w.routine);
    case RoutineWait::Kind::Operation: return w.operation.IsDone();
    case RoutineWait::Kind::Predicate: return Time::FrameCount() > w.afterFrame && (!w.predicate || w.predicate());
  }
  return true;
}

void RoutineScheduler::Step(uint32_t slot) {
  RoutineState& s = *_slots[slot];
  s.wait.kind = RoutineWait::Kind::None;
  s.resuming = true;
  s.handle.resume();
  s.resuming = false;
  if (s.stopRequested || s.handle.done()) Release(slot);
}

void RoutineScheduler::ResumeAll() {
  // Routines started during this pass already ran their first step; they wait for the next frame.
  // The generation tells a slot that was released and reused during the pass from the one we saw.
  _resumeScratch.clear();
  for (uint32_t slot : _active) _resumeScratch.push_back({slot, _slots[slot]->generation});
  for (const auto& [slot, generation] : _resumeScratch) {
    RoutineState& s = *_slots[slot];
    if (!s.inUse || s.generation != generation || s.stopRequested) continue;
    if (!s.owner) {
      Release(slot);
      continue;
    }
    if (IsDue(s)) Step(slot);
  }
}

void RoutineScheduler::Release(uint32_t slot) {
  RoutineState& s = *_slots[slot];
  if (!s.inUse) return;
  Routine::Handle h = s.handle;
  s.handle = {};
  s.inUse = false;
  s.stopRequested = false;
  s.owner.Reset();
  s.wait = RoutineWait{};
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  auto it = std::find(_active.begin(), _active.end(), slot);
  if (it != _active.end()) _active.erase(it);
  _free.push_back(slot);
  if (h) h.destroy();  // may destroy nested objects; the slot is already consistent
}

void RoutineScheduler::Clear() {
  while (!_active.empty()) Release(_active.back());
}

}  // namespace Platform
