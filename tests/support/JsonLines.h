#pragma once
// Reads back the JSON-lines logs the SDK stand-ins write: one object per line, keys in file order.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace TestSupport {

inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::string& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    auto line = nlohmann::ordered_json::parse(text, nullptr, false);
    EXPECT_FALSE(line.is_discarded()) << path << ": not JSON: " << text;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace TestSupport
