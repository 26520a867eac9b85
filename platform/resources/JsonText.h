#pragma once
// The one way the game turns text into JSON. Whatever the text holds (bad syntax, brackets nested
// deeper than anything walks safely, a number no double can hold such as 1e400), the answer is a
// value or a reason, never an exception: a reader that forgot one kind of failure would otherwise
// take the whole game down with a file it could have refused.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/resources/JsonDepth.h"

namespace Platform::JsonText {

// The parsed value, or nothing with reason saying what is wrong and where (no file name: the caller
// words the message as "<file>: is not valid JSON: <reason>").
std::optional<nlohmann::json> Parse(std::string_view text, std::string& reason, int maxDepth = JsonDepth::MAX_DEPTH);

// As Parse, for readers that name their file: error is "<source>: is not valid JSON: <reason>".
std::optional<nlohmann::json> ParseNamed(std::string_view text, std::string_view source, std::string& error,
                                         int maxDepth = JsonDepth::MAX_DEPTH);

}  // namespace Platform::JsonText
