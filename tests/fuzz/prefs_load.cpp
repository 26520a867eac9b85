// Loads arbitrary bytes as a save file. The first byte picks the form: plain, encrypted, or a valid
// encrypted file (written from the plain pairs of the rest) with one byte flipped or the tail cut,
// which is how damage reaches the fields behind the count in practice.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "persistence/PlayerPrefs.h"
#include "platform/device/Log.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = [] {
    // Saves sync to disk; in memory that costs nothing, which keeps the runs fast.
    std::string dir = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/counterthrow-fuzz-XXXXXX"
                                                                : "/tmp/counterthrow-fuzz-XXXXXX";
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    static const std::string keep = dir;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(keep, ec);
    });
    Platform::Log::SetConsoleLevel(Platform::Log::Level::Error);
    return dir + "/BaseSystemPlayerPrefs.dat";
  }();
  return path;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckInvariants(const PlayerPrefs::PlayerPrefsData& data) {
  if (data.Keys().size() != data.Values().size()) std::abort();
  std::set<std::string> unique(data.Keys().begin(), data.Keys().end());
  if (unique.size() != data.Keys().size()) std::abort();
}

std::string StripTrailingNuls(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ScratchFile();
  if (size == 0) return 0;
  const uint8_t form = data[0] % 3;
  ++data;
  --size;
  PlayerPrefs::PlayerPrefsData store;
  std::string error;
  if (form == 0 || form == 1) {
    WriteFile(path, data, size);
    store.Load(path, form == 1, &error);
    CheckInvariants(store);
    return 0;
  }
  if (size < 5) return 0;
  uint32_t position;
  std::memcpy(&position, data, 4);
  const uint8_t mask = data[4];
  WriteFile(path, data + 5, size - 5);
  store.Load(path, false, &error);
  CheckInvariants(store);
  if (!store.Save(path, true)) return 0;
  auto bytes = ReadFile(path);
  const size_t written = bytes.size();
  const bool untouched = mask == 0 && position % (written + 1) == written;
  if (mask == 0)
    bytes.resize(position % (written + 1));
  else if (!bytes.empty())
    bytes[position % bytes.size()] ^= mask;
  WriteFile(path, bytes.data(), bytes.size());
  PlayerPrefs::PlayerPrefsData reloaded;
  const auto status = reloaded.Load(path, true, &error);
  CheckInvariants(reloaded);
  std::set<std::string> strippedKeys;
  for (const auto& k : store.Keys()) strippedKeys.insert(StripTrailingNuls(k));
  if (untouched && strippedKeys.size() == store.Keys().size()) {
    // What was written must come back whole; only trailing NULs of a text do not survive.
    if (status != PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded) std::abort();
    if (reloaded.Keys().size() != store.Keys().size()) std::abort();
    for (size_t i = 0; i < store.Keys().size(); ++i) {
      if (reloaded.Keys()[i] != StripTrailingNuls(store.Keys()[i])) std::abort();
      if (std::get<std::string>(reloaded.Values()[i]) != StripTrailingNuls(std::get<std::string>(store.Values()[i])))
        std::abort();
    }
  }
  return 0;
}
