#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Vorn {

// Reads a decimal 32-bit integer the way the tables and the saved id lists have always been read:
// white space around the number and one leading '+' or '-' are allowed, nothing else is. Text that
// is empty, holds any other character or does not fit in 32 bits gives nothing.
std::optional<int32_t> ParseInt32(std::string_view text);

// True for the characters the table parser and ParseInt32 treat as white space (tab, line feed,
// vertical tab, form feed, carriage return, space).
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without white space at either end.
std::string_view TrimAsciiSpace(std::string_view text);

}  // namespace Vorn
