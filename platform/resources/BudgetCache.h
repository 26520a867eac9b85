#pragma once
// A cache of loaded content by resource path that keeps what it holds within a budget of bytes.
// Every stage brings content that no other stage reads (its template, the figures and weapons only
// it shows), so a cache that kept everything it ever loaded would grow with every stage of a long
// sitting. This one keeps a strong hold on the entries used most recently up to the budget and lets
// the least recently used go first. An entry that something else still holds (a figure on screen
// keeps its model) stays findable without counting against the budget, so it is never loaded twice
// while it lives; once its last holder lets go, it is gone unless the budget still keeps it.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform {

template <class T>
class BudgetCache {
 public:
  using Ptr = std::shared_ptr<const T>;

  explicit BudgetCache(size_t budgetBytes) : _budget(budgetBytes) {}

  // The entry, kept or still held elsewhere; nothing when it was never put or is gone.
  Ptr Find(std::string_view key) {
    auto it = _entries.find(std::string(key));
    if (it == _entries.end()) return nullptr;
    Entry& e = it->second;
    e.lastUse = ++_clock;
    if (e.kept) return e.kept;
    Ptr alive = e.held.lock();
    if (!alive) {
      _entries.erase(it);
      return nullptr;
    }
    // In use again: worth keeping once more.
    Keep(e, alive);
    Trim(&e);
    return alive;
  }

  // Puts (or replaces) the entry; bytes is what it costs while kept.
  void Put(const std::string& key, const Ptr& value, size_t bytes) {
    if (!value) return;
    Forget(key);
    Entry& e = _entries[key];
    e.held = value;
    e.bytes = bytes;
    e.lastUse = ++_clock;
    Keep(e, value);
    Trim(&e);
    Sweep();
  }

  void Clear() {
    _entries.clear();
    _keptBytes = 0;
  }

  size_t KeptBytes() const { return _keptBytes; }
  size_t Budget() const { return _budget; }
  // Entries kept or still held: what a look-up could find.
  size_t Size() const { return _entries.size(); }

 private:
  struct Entry {
    Ptr kept;                     // the cache's own hold, while within the budget
    std::weak_ptr<const T> held;  // findable while anyone holds it
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };

  void Keep(Entry& e, const Ptr& value) {
    e.kept = value;
    _keptBytes += e.bytes;
  }

  void Forget(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    if (it->second.kept) _keptBytes -= it->second.bytes;
    _entries.erase(it);
  }

  // Lets the least recently used kept entries go until the rest fit, never the one just used (an
  // entry larger than the whole budget is kept alone rather than loaded on every look-up).
  void Trim(const Entry* fresh) {
    while (_keptBytes > _budget) {
      Entry* oldest = nullptr;
      for (auto& [key, e] : _entries)
        if (e.kept && &e != fresh && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
      if (!oldest) return;
      oldest->kept.reset();
      _keptBytes -= oldest->bytes;
    }
  }

  // Entries neither kept nor held by anyone are dead weight in the table.
  void Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();)
      it = !it->second.kept && it->second.held.expired() ? _entries.erase(it) : std::next(it);
  }

  size_t _budget;
  size_t _keptBytes = 0;
  uint64_t _clock = 0;
  std::unordered_map<std::string, Entry> _entries;
};

}  // namespace Platform
