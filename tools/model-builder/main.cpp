// Writes the game's models as .glb files under the asset folder:
//   model-builder [--out ASSET_DIR]
// ASSET_DIR defaults to the source tree's assets/. The output is the same on every run, and any
// file may be replaced by an artist's export under the same name and node names.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/render/GlbFile.h"
#include "tools/model-builder/Catalogue.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assetDir = CT_SOURCE_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      assetDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: model-builder [--out ASSET_DIR]\n");
      return 2;
    }
  }
  bool ok = true;
  for (const ModelBuilder::Recipe& recipe : ModelBuilder::Catalogue()) {
    std::string error;
    const auto bytes = ModelBuilder::BuildFile(recipe, error);
    const std::filesystem::path file = assetDir / (recipe.resourcePath + ".glb");
    if (!bytes) {
      std::fprintf(stderr, "model-builder: %s: %s\n", recipe.resourcePath.c_str(), error.c_str());
      ok = false;
      continue;
    }
    if (!WriteFile(file, *bytes)) {
      std::fprintf(stderr, "model-builder: cannot write %s\n", file.string().c_str());
      ok = false;
      continue;
    }
    // Read back as the game reads it, so a file the engine would refuse never ships.
    const auto model = Platform::Glb::Read(*bytes, error);
    if (!model) {
      std::fprintf(stderr, "model-builder: %s does not read back: %s\n", file.string().c_str(), error.c_str());
      ok = false;
      continue;
    }
    std::printf("%-28s %6zu bytes  %3zu nodes  %5zu vertices\n", recipe.resourcePath.c_str(), bytes->size(),
                model->nodes.size(), model->VertexCount());
  }
  return ok ? 0 : 1;
}
