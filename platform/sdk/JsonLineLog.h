#pragma once
// A log of one JSON object per line in the data folder, where the SDK stand-ins write down what a
// real SDK would have sent. A line that cannot be written is dropped; the first of a run of such
// failures is reported once, as a warning naming the file, and the game goes on.
#include <string>
#include <string_view>

namespace Platform {

class JsonLineLog {
 public:
  explicit JsonLineLog(std::string_view fileName) : _fileName(fileName) {}

  // line: one JSON object, without a line break. False when it was dropped.
  bool Append(std::string_view line);
  // The file in the current data folder.
  std::string Path() const;
  size_t DroppedLines() const { return _dropped; }

 private:
  std::string _fileName;
  bool _failing = false;
  size_t _dropped = 0;
};

}  // namespace Platform
