#pragma once
// The components of one kind that are switched on right now: what the renderer walks each frame.
// Members join in OnEnable and leave in OnDisable and in their destructor (a world torn down at
// shutdown destroys components without calling OnDisable), so the list never holds a dead one.
#include <algorithm>
#include <vector>

namespace Platform {

template <class T>
class LiveList {
 public:
  void Add(T* item) {
    if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
  }
  // Keeps the order of the others: "the first camera" must not change when another one goes.
  void Remove(T* item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it != _items.end()) _items.erase(it);
  }
  const std::vector<T*>& Items() const { return _items; }
  size_t Size() const { return _items.size(); }

 private:
  std::vector<T*> _items;
};

// The same for the many: swap-remove through an index the member keeps, so a battle's hundreds of
// renderers come and go in constant time.
template <class T>
class IndexedLiveList {
 public:
  void Add(T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(_items.size());
    _items.push_back(item);
    _indices.push_back(&index);
  }
  void Remove(int& index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    const size_t last = _items.size() - 1;
    const size_t i = static_cast<size_t>(index);
    _items[i] = _items[last];
    _indices[i] = _indices[last];
    *_indices[i] = static_cast<int>(i);
    _items.pop_back();
    _indices.pop_back();
    index = -1;
  }
  const std::vector<T*>& Items() const { return _items; }
  size_t Size() const { return _items.size(); }

 private:
  std::vector<T*> _items;
  std::vector<int*> _indices;
};

}  // namespace Platform
