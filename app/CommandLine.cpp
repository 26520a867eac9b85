#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace App {
namespace {
bool ParseInt(const char* text, long long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

const char* Usage() {
  return "usage: counterthrow [--headless] [--autoplay] [--frames N] [--screenshot FILE] [--data-dir DIR]\n"
         "                    [--window WxH] [--seed N] [--showroom] [--verbose]\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine c;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    long long n = 0;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--showroom") {
      c.showroom = true;
    } else if (a == "--verbose") {
      c.verbose = true;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseInt(v, n) || n < 0) {
        error = "--frames needs a whole number of frames";
        return std::nullopt;
      }
      c.frames = n;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseInt(v, n)) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
      c.seed = static_cast<int>(n);
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return std::nullopt;
      c.screenshot = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return std::nullopt;
      c.dataDir = v;
    } else if (a == "--window") {
      const char* v = value("--window");
      if (!v) return std::nullopt;
      long long w = 0, h = 0;
      const std::string s = v;
      const size_t x = s.find('x');
      if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), w) || !ParseInt(s.substr(x + 1).c_str(), h) ||
          w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--window needs a size such as 540x960";
        return std::nullopt;
      }
      c.windowWidth = static_cast<int>(w);
      c.windowHeight = static_cast<int>(h);
    } else if (a == "--help" || a == "-h") {
      error.clear();
      return std::nullopt;
    } else {
      error = "unknown flag '" + a + "'";
      return std::nullopt;
    }
  }
  return c;
}

}  // namespace App
