// Feeds arbitrary bytes as ad_simulator.json in a data folder: the switches are read or the defaults
// apply with a warning, never a crash or a leak.
#include <cstddef>
#include <cstdint>

#include "platform/sdk/AdLocalService.h"
#include "platform/storage/DataDirectory.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzSupport::QuietLog();
    Platform::DataDirectory::SetPath(FuzzSupport::Folder("ad").string());
    return true;
  }();
  (void)ready;
  FuzzSupport::WriteFile(FuzzSupport::Folder("ad") / Platform::AdLocalService::SETTINGS_FILE_NAME,
                         FuzzSupport::Text(data, size));
  const auto settings = Platform::AdLocalService::ReadSettings();
  (void)settings;
  return 0;
}
