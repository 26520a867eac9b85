#pragma once
// Base of every scene object (nodes and components). Each live object owns a slot in one process-wide
// table; a slot's generation changes when its object dies, which is what lets Ref<T> tell a dead
// object from a live one without ever touching freed memory.
#include <cstdint>
#include <string>

namespace Platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the life of the process; never reused.
  int GetInstanceID() const { return _instanceId; }

  uint32_t Slot() const { return _slot; }
  uint32_t Generation() const { return _generation; }

  // True once Destroy() was called; the object itself goes at the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

 protected:
  bool _destroyRequested = false;
  friend class World;

 private:
  uint32_t _slot = 0;
  uint32_t _generation = 0;
  int _instanceId = 0;
};

namespace ObjectTable {
// The object at slot if it still has that generation, else nullptr.
Object* Lookup(uint32_t slot, uint32_t generation);
// Live objects, for leak checks in tests.
size_t LiveCount();
}  // namespace ObjectTable

}  // namespace Platform
