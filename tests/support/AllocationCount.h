#pragma once
// The allocation count alone, for the other sources of a test program one of whose sources includes
// CountingAllocator.h (included once per program, since it replaces operator new and counts here).
#include <atomic>

namespace TestSupport {
inline std::atomic<long long> g_heapAllocations{0};
// Allocations made since the program started.
inline long long AllocationCount() { return g_heapAllocations.load(std::memory_order_relaxed); }
}  // namespace TestSupport
