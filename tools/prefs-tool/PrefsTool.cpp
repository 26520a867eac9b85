// prefs-tool: looks into and writes the game's save file with the game's own code.
//
//   prefs-tool dump FILE            the pairs as one JSON object, in file order, values as stored text
//   prefs-tool write FILE < JSON    a save file holding the pairs of a JSON object (strings, numbers)
//
// --plain reads or writes the unencrypted form. A damaged file still dumps the pairs read before the
// damage; the error goes to stderr and the exit status is 1. A file that is there but cannot be read
// (no permission, a FIFO or a folder in its place) is named with the reason, also with status 1.
// write refuses, naming the key, a number that the stored type cannot hold (status 2).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "persistence/PlayerPrefs.h"

namespace {

// The plain JSON type: its objects are maps. The ordered one searches its keys one by one on every
// insert, which made a dump or a write of a large save take seconds for every ten thousand pairs;
// the file's order is kept by hand instead.
using Json = nlohmann::json;
using Data = PlayerPrefs::PlayerPrefsData;

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

int Usage() {
  std::cerr << "usage: prefs-tool [--plain] dump FILE\n"
               "       prefs-tool [--plain] write FILE < pairs.json\n";
  return EXIT_USAGE;
}

// Compared by their own type: JSON's unsigned numbers above 2^63 would pass a comparison with a
// signed int as negative ones.
bool FitsInt(const Json& value) {
  if (value.is_number_unsigned())
    return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  return false;
}

int Dump(const std::string& path, bool encrypted) {
  Data data;
  std::string error;
  const auto status = data.Load(path, encrypted, &error);
  if (status == Data::LoadStatus::NotOpened) {
    std::cerr << "prefs-tool: cannot open " << path << ": no such file\n";
    return EXIT_FAILED;
  }
  if (status == Data::LoadStatus::Unreadable) {
    std::cerr << "prefs-tool: cannot read " << error << "\n";  // the error names the file and why
    return EXIT_FAILED;
  }
  // The layout of a two-space indented dump, written pair by pair in the file's order.
  const auto quoted = [](const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  std::string out = "{";
  for (size_t i = 0; i < data.GetCount(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    out += quoted(data.Keys()[i]) + ": " + quoted(Data::ToText(data.Values()[i]));
  }
  out += data.GetCount() == 0 ? "}" : "\n}";
  std::cout << out << "\n";
  if (status == Data::LoadStatus::Damaged) {
    std::cerr << "prefs-tool: " << error << " (" << data.GetCount() << " pairs read before it)\n";
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

int Write(const std::string& path, bool encrypted) {
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  // The pairs go into the file in the order the object names them (a repeated name: its first
  // place, its last value, as a JSON object reads).
  std::vector<std::string> order;
  std::unordered_set<std::string> named;
  const Json::parser_callback_t keepOrder = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::key && depth == 1 && named.insert(parsed.get<std::string>()).second)
      order.push_back(parsed.get<std::string>());
    return true;
  };
  const Json in = Json::parse(text, keepOrder, false);
  if (in.is_discarded() || !in.is_object()) {
    std::cerr << "prefs-tool: standard input is not a JSON object\n";
    return EXIT_USAGE;
  }
  Data data;
  for (const std::string& key : order) {
    const Json& value = in.at(key);
    if (value.is_string()) {
      data.Set(key, value.get<std::string>());
    } else if (FitsInt(value)) {
      data.Set(key, value.get<int>());
    } else if (value.is_number_float()) {
      // The game keeps 32-bit floats: a number out of their range would be stored as "Infinity",
      // one too small for them as 0. Neither is what the caller asked for.
      const double asked = value.get<double>();
      const auto stored = static_cast<float>(asked);
      if (!std::isfinite(asked) || !std::isfinite(stored) || (asked != 0.0 && stored == 0.0f)) {
        std::cerr << "prefs-tool: the value of \"" << key << "\" (" << value.dump()
                  << ") does not fit a 32-bit float\n";
        return EXIT_USAGE;
      }
      data.Set(key, stored);
    } else {
      std::cerr << "prefs-tool: the value of \"" << key << "\" must be a string, a float or a 32-bit integer\n";
      return EXIT_USAGE;
    }
  }
  if (!data.Save(path, encrypted)) return EXIT_FAILED;  // the warning names the file
  return EXIT_OK;
}

}  // namespace

int main(int argc, char** argv) try {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool encrypted = true;
  if (!args.empty() && args[0] == "--plain") {
    encrypted = false;
    args.erase(args.begin());
  }
  if (args.size() != 2) return Usage();
  if (args[0] == "dump") return Dump(args[1], encrypted);
  if (args[0] == "write") return Write(args[1], encrypted);
  return Usage();
} catch (const std::exception& e) {
  // Out of memory on a huge file, or a library surprise: say so instead of aborting.
  std::cerr << "prefs-tool: " << e.what() << "\n";
  return EXIT_FAILED;
}
