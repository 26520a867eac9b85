#pragma once
// Content that is large and repetitive (the stage templates) ships deflated in the gzip format, so
// the install stays small and `gzip -dc` still shows the text. Both ends use stb's deflate, which the
// game already carries for PNGs, so the browser build needs nothing more.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Gzip {

// A file that claims more than this when unpacked is refused rather than believed.
constexpr size_t MAX_UNPACKED_BYTES = size_t{64} << 20;

// The text as a gzip member (no name, no time stamp: the same text always packs to the same bytes).
std::string Pack(std::string_view text);

// True when the bytes start like a gzip member.
bool LooksPacked(std::string_view bytes);

// The unpacked text, or nothing with error saying what is wrong (a bad header, a damaged stream, a
// size or checksum that does not match, more than MAX_UNPACKED_BYTES).
std::optional<std::string> Unpack(std::string_view bytes, std::string& error);

}  // namespace Platform::Gzip
