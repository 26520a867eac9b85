// Models are content files that an artist's program writes: a damaged one must be refused with a
// message, never read past its end, never crash, hang or leak. Input that starts like a .glb is read
// as one (the shipped models are the seeds, so mutations reach deep into real files); anything else
// is taken as the JSON of a file whose binary chunk holds a few triangles' worth of numbers, so the
// glTF structure itself is explored. A model that reads is built into nodes and thrown away.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/GlbFile.h"
#include "platform/render/Models.h"
#include "tests/support/GlbBytes.h"

namespace {

void TheEngine() {
  static Platform::Engine* engine = [] {
    Platform::Log::SetConsoleLevel(
        static_cast<Platform::Log::Level>(static_cast<int>(Platform::Log::Level::Error) + 1));
    return new Platform::Engine(Platform::EngineConfig{});
  }();
  (void)engine;
}

// Floats from byte 0 and 16-bit corner numbers 0, 1, 2, 0, 1, 2 ... from byte 512, so that the
// accessors of a mutated file find data of any type (tests/fuzz/seeds/glb_load reads it so).
const std::vector<unsigned char>& Numbers() {
  static const std::vector<unsigned char> bin = [] {
    std::vector<unsigned char> b(1024);
    for (size_t i = 0; i < 128; ++i) {
      const float f = static_cast<float>(i % 7) * 0.25f;
      std::memcpy(b.data() + i * 4, &f, 4);
    }
    for (size_t i = 0; i < 256; ++i) {
      const auto corner = static_cast<uint16_t>(i % 3);
      std::memcpy(b.data() + 512 + i * 2, &corner, 2);
    }
    return b;
  }();
  return bin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheEngine();
  std::vector<unsigned char> bytes;
  if (size >= 4 && std::memcmp(data, "glTF", 4) == 0)
    bytes.assign(data, data + size);
  else
    bytes = TestSupport::PackGlb(std::string(reinterpret_cast<const char*>(data), size), Numbers());
  std::string error;
  const auto model = Platform::Glb::Read(bytes, error);
  if (!model) return 0;
  Platform::Node* root = Platform::Node::Create("Fuzz");
  Platform::Models::Instantiate(*model, root);
  Platform::DestroyImmediate(root);
  // What was read writes again and reads back.
  if (const auto again = Platform::Glb::Write(*model, error))
    if (!Platform::Glb::Read(*again, error)) __builtin_trap();
  return 0;
}
