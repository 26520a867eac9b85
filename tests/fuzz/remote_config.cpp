// Feeds arbitrary text as remote_config.json: values read, or none with a warning; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/RemoteConfigLocalService.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (FuzzSupport::QuietLog(), true);
  (void)quiet;
  const auto values =
      Platform::RemoteConfigLocalService::ParseValues("remote_config.json", std::string(FuzzSupport::Text(data, size)));
  (void)values;
  return 0;
}
