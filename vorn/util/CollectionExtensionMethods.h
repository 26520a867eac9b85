#pragma once
// In-place shuffles drawn from the global generator, so a seeded game shuffles the same way every
// time (present-box and shop draws rely on that).
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace Vorn {

// Fisher-Yates from the back: one draw per element past the first, none for 0 or 1 elements.
template <class T>
void Shuffle(std::span<T> items) {
  for (size_t i = items.size(); i-- > 1;) {
    const size_t j = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(i) + 1));
    using std::swap;
    swap(items[i], items[j]);
  }
}

template <class T, class Allocator>
void Shuffle(std::vector<T, Allocator>& list) {
  Shuffle(std::span<T>(list));
}

template <class T, size_t N>
void Shuffle(T (&arr)[N]) {
  Shuffle(std::span<T>(arr, N));
}

template <class T, size_t N>
void Shuffle(std::array<T, N>& arr) {
  Shuffle(std::span<T>(arr));
}

}  // namespace Vorn
