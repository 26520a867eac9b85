#pragma once
// A random stream of its own. It borrows the global generator for each draw and puts the global
// state back afterwards, so drawing here never shifts the sequence the rest of the game sees.
#include "platform/random/Random.h"

namespace Project {

class RandomContext {
 public:
  // Seeded from the local date and time.
  RandomContext();
  explicit RandomContext(int seed);

  void SetSeed(int seed);
  // Integer in [min, max), the upper bound excluded like the global draw.
  int Range(int min, int max);

 private:
  static int SeedFromLocalTime();

  Platform::Random::State _state{};
};

}  // namespace Project
