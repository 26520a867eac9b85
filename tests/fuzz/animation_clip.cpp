// Feeds arbitrary text as an animation clip file under an asset root, loaded by its resource path as
// an animator does: a clip or a message, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/animation/AnimationClipLibrary.h"
#include "platform/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzSupport::QuietLog();
    Platform::Resources::SetAssetRoots({FuzzSupport::Folder("clip")});
    return true;
  }();
  (void)ready;
  FuzzSupport::WriteFile(FuzzSupport::Folder("clip") / "Fuzz/Clip.json", FuzzSupport::Text(data, size));
  Platform::Resources::ClearCache();
  std::string error;
  const auto clip = Platform::AnimationClipLibrary::Load("Fuzz/Clip", &error);
  (void)clip;
  return 0;
}
