/*
 * Measures nesting without recursion, both on raw text and on a parsed value, so the check itself
 * cannot exhaust the call stack on very deep input.
 */
#include "platform/resources/JsonDepth.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace Platform::JsonDepth {

std::optional<Position> FindTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  Position at;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return at;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    }
    if (c == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return std::nullopt;
}

bool NestsDeeperThan(const nlohmann::json& j, int maxDepth) {
  // A stack of values still to visit, each with its level; the root is level 1.
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&j, 1}};
  while (!pending.empty()) {
    const auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    if (depth > maxDepth) return true;
    for (const auto& child : *value)
      if (child.is_structured()) pending.emplace_back(&child, depth + 1);
  }
  return false;
}

}  // namespace Platform::JsonDepth
