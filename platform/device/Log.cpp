/*
 * Sends a line to two independent places: the innermost live Capture, which keeps it whatever its
 * level, and a stderr logger, which gets it only from g_consoleLevel up.
 */
#include "platform/device/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Platform::Log {
namespace {
Capture* g_capture = nullptr;
Level g_consoleLevel = Level::Info;

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_st("counterthrow");
    l->set_pattern("[%l] %v");
    // The logger itself lets everything through, so g_consoleLevel is the one filter.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}
}  // namespace

void Write(Level level, std::string_view text) {
  if (g_capture) g_capture->_entries.push_back({level, std::string(text)});
  if (level < g_consoleLevel) return;
  switch (level) {
    // The text goes in as an argument, so braces in it are not read as a format.
    case Level::Debug: Console().debug("{}", text); break;
    case Level::Info: Console().info("{}", text); break;
    case Level::Warning: Console().warn("{}", text); break;
    case Level::Error: Console().error("{}", text); break;
  }
}

bool Wanted(Level level) { return g_capture != nullptr || level >= g_consoleLevel; }

void SetConsoleLevel(Level level) { g_consoleLevel = level; }

// Captures nest: the inner one takes the lines until it ends, so they must end in reverse order of
// creation.
Capture::Capture() : _previous(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = _previous; }

bool Capture::Contains(Level level, std::string_view fragment) const {
  for (const auto& e : _entries)
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t Capture::Count(Level level) const {
  size_t n = 0;
  for (const auto& e : _entries) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace Platform::Log
