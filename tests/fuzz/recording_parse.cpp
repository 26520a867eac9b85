// Feeds arbitrary text to the recording reader as a --replay file reaches it: refused with a message
// or read, never a crash, an exception out of the reader, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Recording.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto recording = App::ParseRecording(std::string(FuzzSupport::Text(data, size)), "fuzz.json", error);
  // What was read must write out again within the limits.
  if (recording && recording->touches.size() > App::Recording::MAX_TOUCHES) __builtin_trap();
  return 0;
}
