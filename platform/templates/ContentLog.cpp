/*
 * Collects the problems of one content file, keeping the first error as text and counting every
 * one. A log with a parent turns that first error into a warning instead of failing the parent.
 * Warnings climb to the log without a parent, which words them with its own file name.
 */
#include "platform/templates/ContentLog.h"

#include <fmt/format.h>

#include "platform/device/Log.h"

namespace Platform {

ContentLog::ContentLog(std::string file) : _file(std::move(file)) {}

ContentLog::ContentLog(ContentLog& parent, std::string consequence)
    : _file(parent._file), _parent(&parent), _consequence(std::move(consequence)) {}

std::string ContentLog::ResourceFile(std::string_view resourcePath) {
  return fmt::format("assets/{}.json", resourcePath);
}

std::string ContentLog::Format(std::string_view file, const ContentPlace& at, std::string_view problem) {
  std::string s(file);
  // Adds nothing to an empty string, so content without a file name starts straight with its node,
  // field or problem.
  auto separate = [&s] {
    if (!s.empty()) s += ": ";
  };
  if (!at.node.empty()) {
    separate();
    s += fmt::format("node '{}'", at.node);
  }
  if (!at.field.empty()) {
    if (at.node.empty())
      separate();
    else
      s += ", ";
    s += "field " + at.field;
  }
  separate();
  s += problem;
  return s;
}

void ContentLog::Error(const ContentPlace& at, std::string_view problem) {
  ++_errorCount;
  if (!_error.empty()) return;
  if (_parent) {
    // Stored without file or place; the parent adds both when it words the warning.
    _error = std::string(problem);
    _parent->Warning(at, fmt::format("{}; {}", problem, _consequence));
    return;
  }
  _error = Format(_file, at, problem);
}

void ContentLog::Raise(const std::string& message) {
  ++_errorCount;
  if (!_error.empty()) return;
  _error = message;
  // The message is already worded, and Format would name the file a second time.
  if (_parent) Log::Warning(fmt::format("{}; {}", message, _consequence));
}

void ContentLog::Warning(const ContentPlace& at, std::string_view problem) {
  if (_parent) return _parent->Warning(at, problem);
  Log::Warning(Format(_file, at, problem));
}

ContentPlace ContentLog::Top(std::string node, std::string fieldPrefix) {
  ContentPlace p;
  p.log = this;
  p.node = std::move(node);
  p.fieldPrefix = std::move(fieldPrefix);
  return p;
}

}  // namespace Platform
