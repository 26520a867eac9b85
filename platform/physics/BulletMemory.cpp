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
// Blocks of the classes a battle churns through, made when the first world is built so that a
// stage's first contacts already find them (about 300 KiB).
constexpr std::array<int, CLASSES> RESERVE = {512, 512, 512, 256, 128, 32, 16, 8, 4};

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // Bullet runs on the playing thread; the lock only keeps a stray caller safe
  std::array<FreeBlock*, CLASSES> free{};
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

void* FromHeap(size_t bytes, uint32_t tag) {
  auto* raw = static_cast<unsigned char*>(::operator new(bytes));
  P().heapBlocks.fetch_add(1, std::memory_order_relaxed);
  *reinterpret_cast<uint32_t*>(raw) = tag;
  return raw + HEADER;
}

void* Allocate(size_t size) {
  const int c = ClassOf(size + HEADER);
  if (c < 0) return FromHeap(size + HEADER, UNPOOLED);
  Pool& p = P();
  {
    std::lock_guard lock(p.mutex);
    if (FreeBlock* b = p.free[static_cast<size_t>(c)]) {
      p.free[static_cast<size_t>(c)] = b->next;
      auto* raw = reinterpret_cast<unsigned char*>(b);
      *reinterpret_cast<uint32_t*>(raw) = static_cast<uint32_t>(c);
      return raw + HEADER;
    }
  }
  return FromHeap(ClassSize(c), static_cast<uint32_t>(c));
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
  auto* b = reinterpret_cast<FreeBlock*>(raw);
  b->next = p.free[tag];
  p.free[tag] = b;
}

void Reserve() {
  for (int c = 0; c < CLASSES; ++c)
    for (int i = 0; i < RESERVE[static_cast<size_t>(c)]; ++i) Free(FromHeap(ClassSize(c), static_cast<uint32_t>(c)));
}

}  // namespace

void Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Free);
    Reserve();
    return true;
  }();
  (void)installed;
}

long long HeapBlocks() { return P().heapBlocks.load(std::memory_order_relaxed); }

}  // namespace Platform::BulletMemory
