// Sound clips are content files: a damaged one must be refused, never read past its end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/PcmData.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::PcmData pcm;
  std::string error;
  Platform::WavFile::Decode(std::span<const uint8_t>(data, size), pcm, error);
  return 0;
}
