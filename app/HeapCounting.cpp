// Replaces the global allocation functions with ones that count (HeapCounter.h) and then take
// malloc's memory, so the game's --stats can say how many allocations a frame made. A program that
// brings its own counting allocator (the tests' and benchmarks') keeps its own: this file is only
// linked where nothing else defines operator new. Every
// replaceable form but the aligned ones (left to the library, which pairs them itself) is replaced,
// so whatever allocates one way and frees another still meets malloc and free on both sides. They
// stay out of line so the optimiser does not see malloc's pointer reach delete and call it a mismatch.
#include <cstdlib>
#include <new>

#include "platform/device/HeapCounter.h"

namespace Platform::HeapCounter {
inline const bool COUNTING_INSTALLED = [] {
  g_counting.store(true, std::memory_order_relaxed);
  return true;
}();
}  // namespace Platform::HeapCounter

[[gnu::noinline]] void* operator new(std::size_t size) {
  Platform::HeapCounter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Platform::HeapCounter::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
