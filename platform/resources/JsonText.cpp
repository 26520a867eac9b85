#include "platform/resources/JsonText.h"

#include <fmt/format.h>

#include <exception>

namespace Platform::JsonText {

std::optional<nlohmann::json> Parse(std::string_view text, std::string& reason, int maxDepth) {
  reason.clear();
  if (const auto deep = JsonDepth::FindTooDeep(text, maxDepth)) {
    reason = fmt::format("it nests deeper than {} levels at line {}, column {}", maxDepth, deep->line, deep->column);
    return std::nullopt;
  }
  // Every kind of exception the library has: a syntax error (parse_error), a number too large for a
  // double (out_of_range), bytes that are not UTF-8 (also parse_error) and whatever comes later.
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    reason = e.what();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ParseNamed(std::string_view text, std::string_view source, std::string& error,
                                         int maxDepth) {
  std::string reason;
  auto json = Parse(text, reason, maxDepth);
  error = json ? std::string() : fmt::format("{}: is not valid JSON: {}", source, reason);
  return json;
}

}  // namespace Platform::JsonText
