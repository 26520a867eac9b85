#pragma once
// Runs the frame routines. Each routine has a slot in a reused table; a handle names slot and
// generation, so a handle to an ended routine reads as not running and never touches freed state.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Platform {

class Component;

struct RoutineState {
  Routine::Handle handle{};
  Ref<Component> owner;
  uint32_t generation = 1;
  RoutineWait wait;
  bool inUse = false;
  bool resuming = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  // Runs the first step now; the rest once per frame from ResumeAll.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  bool IsRunning(const RoutineHandle& handle) const;
  size_t RunningCount() const { return _active.size(); }

  // Once per frame, after the updates.
  void ResumeAll();
  // Ends every routine (engine shutdown).
  void Clear();

 private:
  bool IsDue(RoutineState& s);
  void Step(uint32_t slot);
  void Release(uint32_t slot);

  std::vector<std::unique_ptr<RoutineState>> _slots;
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _active;
  std::vector<std::pair<uint32_t, uint32_t>> _resumeScratch;
};

}  // namespace Platform
