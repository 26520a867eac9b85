#pragma once
// One 64-bit number for what the game is at the end of a frame, for replays. Two runs of the same
// build with the same seed and input must give the same number on any machine and with either
// compiler, so it holds only what repeats: the frame count and the virtual clock, the random
// generator's state, every scene with its node tree (names, layers, active flags, components by type
// and enabled flag, local transforms rounded to QUANTUM against float noise), the touches as the
// game reads them, the primary scene, the in-game state, phase and battle counters, and the play
// data. Never pointers, instance ids or wall-clock times.
#include <cstdint>
#include <string_view>

namespace Platform {
class Engine;
class Node;
}  // namespace Platform

namespace App {

class StateHasher {
 public:
  static constexpr double QUANTUM = 1e-3;

  void Bytes(const void* data, size_t size);
  void Int(int64_t value);  // as eight little-endian bytes, whatever the machine
  void Bool(bool value) { Int(value ? 1 : 0); }
  void Text(std::string_view text);
  void Real(double value);  // rounded to QUANTUM
  // A node and everything under it.
  void Tree(const Platform::Node& node);

  uint64_t Value() const { return _hash; }

 private:
  uint64_t _hash = 14695981039346656037ull;  // FNV-1a's offset basis
};

uint64_t HashGameState(Platform::Engine& engine);

}  // namespace App
