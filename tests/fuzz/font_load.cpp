// Feeds arbitrary bytes as a TrueType font and asks it for a few glyphs, as the text renderer does: a
// font that draws, or one warning and no text; never a crash or a read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/text/Font.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (FuzzSupport::QuietLog(), true);
  (void)quiet;
  auto font = Platform::UI::Font::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz");
  for (const uint32_t c : {0x41u, 0x67u, 0xe9u, 0x3042u}) (void)font->GetGlyph(c);
  (void)font->Kerning(0x41, 0x56);
  return 0;
}
