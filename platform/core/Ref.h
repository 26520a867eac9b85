#pragma once
// A reference to a scene object that may die while we still hold it. It reads as empty once the
// target is destroyed, so "is my target still there?" is always a safe question.
#include <type_traits>

#include "platform/core/Object.h"

namespace Platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Set(other.Get());
  }

  T* Get() const {
    if (_slot == 0) return nullptr;
    Object* o = ObjectTable::Lookup(_slot, _generation);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  void Reset() { _slot = _generation = 0; }
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }

  // Two refs are equal when they name the same object (two dead refs to different objects differ).
  friend bool operator==(const Ref& a, const Ref& b) { return a._slot == b._slot && a._generation == b._generation; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Set(T* target) {
    if (target) {
      const Object* o = target;
      _slot = o->Slot();
      _generation = o->Generation();
    } else {
      Reset();
    }
  }
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace Platform
