#include "platform/routine/RoutineFrames.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CT_POOL_ROUTINE_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CT_POOL_ROUTINE_FRAMES 0
#endif
#endif
#ifndef CT_POOL_ROUTINE_FRAMES
#define CT_POOL_ROUTINE_FRAMES 1
#endif

namespace Platform::RoutineFrames {
namespace {

constexpr std::size_t STEP = 64;
constexpr std::size_t CLASSES = 64;  // up to 4 KiB

struct FreeFrame {
  FreeFrame* next;
};

struct Lists {
  std::mutex mutex;  // routines run on the playing thread; the lock only keeps a stray caller safe
  std::array<FreeFrame*, CLASSES> free{};
};

Lists& L() {
  // Never destroyed: a routine may end during the teardown of statics.
  static Lists* lists = new Lists();
  return *lists;
}

// The class of a frame of size bytes, or CLASSES when it is too big to pool.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / STEP; }

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!CT_POOL_ROUTINE_FRAMES || c >= CLASSES) return ::operator new(size);
  Lists& l = L();
  {
    std::lock_guard lock(l.mutex);
    if (FreeFrame* f = l.free[c]) {
      l.free[c] = f->next;
      return f;
    }
  }
  return ::operator new((c + 1) * STEP);
}

void Free(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = ClassOf(size);
  if (!CT_POOL_ROUTINE_FRAMES || c >= CLASSES) {
    ::operator delete(frame);
    return;
  }
  Lists& l = L();
  std::lock_guard lock(l.mutex);
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = l.free[c];
  l.free[c] = f;
}

}  // namespace Platform::RoutineFrames
