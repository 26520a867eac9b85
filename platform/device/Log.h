#pragma once
// The platform log. Warnings and errors are what the game reports about files, tables and services;
// info and debug are for developers. Texts are written exactly as given.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Log {

enum class Level : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void Write(Level level, std::string_view text);

// Whether a line of this level reaches anyone (the console or a test's capture). The formatting
// helpers ask first, so debug lines in hot paths cost nothing when nobody listens.
bool Wanted(Level level);

inline void Debug(std::string_view text) { Write(Level::Debug, text); }
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <class... Args>
void Warningf(fmt::format_string<Args...> f, Args&&... args) {
  if (!Wanted(Level::Warning)) return;
  Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Errorf(fmt::format_string<Args...> f, Args&&... args) {
  if (!Wanted(Level::Error)) return;
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Infof(fmt::format_string<Args...> f, Args&&... args) {
  if (!Wanted(Level::Info)) return;
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Debugf(fmt::format_string<Args...> f, Args&&... args) {
  if (!Wanted(Level::Debug)) return;
  Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}

// Lowest level that reaches the console (default Info; --verbose style runs may lower it).
void SetConsoleLevel(Level level);

// Tests capture what was logged: while a capture is alive every line is also kept in memory.
struct Entry {
  Level level;
  std::string text;
};
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<Entry>& Entries() const { return _entries; }
  bool Contains(Level level, std::string_view fragment) const;
  size_t Count(Level level) const;
  void Clear() { _entries.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Entry> _entries;
  Capture* _previous = nullptr;
};

}  // namespace Platform::Log
