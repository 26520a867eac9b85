#pragma once
// The heap allocations this program made, for the frame statistics. The game's allocation functions
// (app/HeapCounting.cpp) count here; a program with allocation functions of its own reads -1.
#include <atomic>

namespace Platform::HeapCounter {

inline std::atomic<long long> g_allocations{0};
inline std::atomic<bool> g_counting{false};

// Allocations through operator new since the start, or -1 when this program does not count them.
inline long long Count() {
  return g_counting.load(std::memory_order_relaxed) ? g_allocations.load(std::memory_order_relaxed) : -1;
}

}  // namespace Platform::HeapCounter
