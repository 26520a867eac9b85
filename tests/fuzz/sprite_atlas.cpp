// Feeds arbitrary text as a sprite atlas table over a small picture: an atlas (entries that do not
// fit skipped) or an error, never a crash or a read outside the picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/resources/JsonText.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UITexture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (FuzzSupport::QuietLog(), true);
  (void)quiet;
  std::string reason;
  const auto table = Platform::JsonText::Parse(FuzzSupport::Text(data, size), reason);
  if (!table) return 0;
  auto texture = std::make_shared<Platform::UI::UITexture>(64, 32, Platform::UI::TextureFormat::Rgba8);
  std::string error;
  const auto atlas = Platform::UI::SpriteAtlas::FromTable("fuzz", texture, *table, &error);
  (void)atlas;
  return 0;
}
