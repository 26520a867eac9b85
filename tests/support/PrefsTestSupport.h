#pragma once
// Shared pieces of the save-file tests: a data folder of their own, a fresh store per test, and a
// reader of the file's outer layout that does not go through the code under test.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "platform/storage/DataDirectory.h"
#include "support/TempDirectory.h"

namespace PrefsTestSupport {

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One field of the file: its 7-bit length prefix and the text after it.
struct Field {
  size_t offset = 0;
  std::vector<uint8_t> prefix;
  std::string text;
};

// Splits a whole file into its length-prefixed fields; fails the test on a malformed layout.
inline std::vector<Field> SplitFields(const std::vector<uint8_t>& bytes) {
  std::vector<Field> fields;
  size_t at = 0;
  while (at < bytes.size()) {
    Field f;
    f.offset = at;
    size_t length = 0;
    int shift = 0;
    while (true) {
      if (at >= bytes.size() || shift > 28) {
        ADD_FAILURE() << "length prefix cut short at " << at;
        return fields;
      }
      const uint8_t b = bytes[at++];
      f.prefix.push_back(b);
      length |= static_cast<size_t>(b & 0x7F) << shift;
      shift += 7;
      if ((b & 0x80) == 0) break;
    }
    if (at + length > bytes.size()) {
      ADD_FAILURE() << "field at " << f.offset << " runs past the end";
      return fields;
    }
    f.text.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    fields.push_back(std::move(f));
  }
  return fields;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::DataDirectory::SetPath(_dir.Path());
    PlayerPrefs::Reset();
  }
  void TearDown() override {
    PlayerPrefs::Reset();
    Platform::DataDirectory::SetPath("");
  }
  std::string SavePath() const { return _dir.File(std::string(PlayerPrefs::FileName)); }
  // What the next run of the game sees: the store read from disk again.
  static void Restart() { PlayerPrefs::Reset(); }

  TestSupport::TempDirectory _dir;
};

}  // namespace PrefsTestSupport
