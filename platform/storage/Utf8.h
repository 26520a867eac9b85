#pragma once
// Strings read from files are UTF-8 by contract, but a damaged file can hold anything. Decoding
// replaces every ill-formed sequence with U+FFFD, as the platform's text decoders do, so nothing
// downstream (JSON, the UI's font) ever sees invalid UTF-8.
#include <string>
#include <string_view>

namespace Platform::Utf8 {

bool IsValid(std::string_view bytes);

// bytes unchanged when valid, else with each maximal ill-formed subpart replaced by U+FFFD.
std::string Sanitize(std::string_view bytes);

}  // namespace Platform::Utf8
