#pragma once
// Counts every heap allocation of the program, so a benchmark or a test can show that a warm frame
// allocates nothing. Include this header in exactly ONE source file of a program: it replaces the
// global allocation functions. Only counting is added; the memory itself is malloc's. Every
// replaceable form but the aligned ones (left to the library, which pairs them itself) is replaced, so
// whatever allocates one way and frees another still meets malloc and free on both sides. They stay
// out of line so the optimiser does not see malloc's pointer reach delete and call it a mismatch.
#include <cstdlib>
#include <new>

#include "AllocationCount.h"

[[gnu::noinline]] void* operator new(std::size_t size) {
  TestSupport::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  TestSupport::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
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
