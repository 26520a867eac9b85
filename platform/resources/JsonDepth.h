#pragma once
// How deep JSON nests. The parser copes with any depth, but copying, printing and comparing a value
// recurse once per level, so content nested absurdly deep is turned away before anything walks it.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace Platform::JsonDepth {

// Room for templates nested to the node limit (two JSON levels a node) and the fields under them.
constexpr int MAX_DEPTH = 1024;

struct Position {
  size_t line = 1;  // 1-based, as editors count
  size_t column = 1;
};

// Where text first opens a bracket deeper than maxDepth, or nothing. Brackets inside strings do not
// count; the text need not be valid JSON.
std::optional<Position> FindTooDeep(std::string_view text, int maxDepth = MAX_DEPTH);
// Whether a value holds arrays or objects nested deeper than maxDepth (without recursing itself).
bool NestsDeeperThan(const nlohmann::json& j, int maxDepth);

}  // namespace Platform::JsonDepth
