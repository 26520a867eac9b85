#include "platform/device/HeapRelease.h"

// Any C library header says which C library this is (and so whether __GLIBC__ is set).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform::HeapRelease {

bool ReleaseFreePages() {
#if defined(__GLIBC__)
  return malloc_trim(0) != 0;
#else
  // The browser's heap only grows; nothing to give back there.
  return false;
#endif
}

}  // namespace Platform::HeapRelease
