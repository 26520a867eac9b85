#pragma once
// A log of one JSON object per line in the data folder, where the SDK stand-ins write down what a
// real SDK would have sent. A line that cannot be written is dropped; the first of a run of such
// failures is reported once, as a warning naming the file, and the game goes on.
//
// The file never grows past its limit: the line that would pass it first moves the file aside (to
// the same name with ".old" appended, replacing the one before), so the data folder keeps at most
// two files' worth of lines however long the game is played.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class JsonLineLog {
 public:
  static constexpr uintmax_t DEFAULT_MAX_BYTES = uintmax_t{1} << 20;
  static constexpr std::string_view OLD_SUFFIX = ".old";

  explicit JsonLineLog(std::string_view fileName, uintmax_t maxBytes = DEFAULT_MAX_BYTES)
      : _fileName(fileName), _maxBytes(maxBytes) {}

  // line: one JSON object, without a line break. False when it was dropped.
  bool Append(std::string_view line);
  // The file in the current data folder.
  std::string Path() const;
  size_t DroppedLines() const { return _dropped; }
  void SetMaxBytes(uintmax_t maxBytes) { _maxBytes = maxBytes; }

 private:
  std::string _fileName;
  uintmax_t _maxBytes;
  bool _failing = false;
  size_t _dropped = 0;
};

}  // namespace Platform
