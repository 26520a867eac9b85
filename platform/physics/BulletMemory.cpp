#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace Platform::BulletMemory {
namespace {

// Sixteen bytes in front of every block say which list it goes back to, and keep Bullet's own
// alignment (it aligns inside the block it gets) working from a 16-byte boundary.
constexpr size_t HEADER = 16;
constexpr size_t SMALLEST = 32;       // size class 0, header included
constexpr int CLASSES = 9;            // 32 B .. 8 KiB, doubling
constexpr uint32_t UNPOOLED = 0xffu;  // a large block, straight from the heap
// Free blocks each class holds after a world is made or a stage joined it: what a battle churns
// through (collision algorithms and their child lists, shapes and objects of caught and thrown
// weapons), about 1 MiB in all.
constexpr std::array<int, CLASSES> RESERVE = {512, 512, 512, 256, 256, 256, 64, 16, 8};

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // Bullet runs on the playing thread; the lock only keeps a stray caller safe
  std::array<FreeBlock*, CLASSES> free{};
  std::array<int, CLASSES> freeCount{};
  std::atomic<long long> heapBlocks{0};
};

Pool& P() {
  // Never destroyed: Bullet's static objects may free blocks after everything else went.
  static Pool* pool = new Pool();
  return *pool;
}

int ClassOf(size_t bytes) {
  size_t size = SMALLEST;
  for (int c = 0; c < CLASSES; ++c, size *= 2)
    if (bytes <= size) return c;
  return -1;
}

size_t ClassSize(int c) { return SMALLEST << c; }

unsigned char* FromHeap(size_t bytes) { return static_cast<unsigned char*>(::operator new(bytes)); }

void* Tagged(unsigned char* raw, uint32_t tag) {
  *reinterpret_cast<uint32_t*>(raw) = tag;
  return raw + HEADER;
}

void PutBack(Pool& p, unsigned char* raw, uint32_t c) {
  auto* b = reinterpret_cast<FreeBlock*>(raw);
  b->next = p.free[c];
  p.free[c] = b;
  ++p.freeCount[c];
}

void* Allocate(size_t size) {
  const int c = ClassOf(size + HEADER);
  if (c < 0) {
    P().heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return Tagged(FromHeap(size + HEADER), UNPOOLED);
  }
  Pool& p = P();
  const auto k = static_cast<size_t>(c);
  {
    std::lock_guard lock(p.mutex);
    if (FreeBlock* b = p.free[k]) {
      p.free[k] = b->next;
      --p.freeCount[k];
      return Tagged(reinterpret_cast<unsigned char*>(b), static_cast<uint32_t>(c));
    }
  }
  p.heapBlocks.fetch_add(1, std::memory_order_relaxed);
  return Tagged(FromHeap(ClassSize(c)), static_cast<uint32_t>(c));
}

void Free(void* block) {
  if (!block) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - HEADER;
  const uint32_t tag = *reinterpret_cast<uint32_t*>(raw);
  if (tag == UNPOOLED) {
    ::operator delete(raw);
    return;
  }
  Pool& p = P();
  std::lock_guard lock(p.mutex);
  PutBack(p, raw, tag);
}

}  // namespace

void Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Free);
    return true;
  }();
  (void)installed;
  Reserve();
}

void Reserve() {
  Pool& p = P();
  for (int c = 0; c < CLASSES; ++c) {
    const auto k = static_cast<size_t>(c);
    for (;;) {
      {
        std::lock_guard lock(p.mutex);
        if (p.freeCount[k] >= RESERVE[k]) break;
      }
      unsigned char* raw = FromHeap(ClassSize(c));
      std::lock_guard lock(p.mutex);
      PutBack(p, raw, static_cast<uint32_t>(c));
    }
  }
}

long long HeapBlocks() { return P().heapBlocks.load(std::memory_order_relaxed); }

}  // namespace Platform::BulletMemory
