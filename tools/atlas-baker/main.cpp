// atlas-baker: draws the interface sprites and packs them, with any item thumbnails, into the atlas
// the game loads as "Common/UI/Atlas/UIAtlas".
//
//   atlas-baker [--out PATH_STEM] [--thumbnails DIR]... [--preview FILE.png]
//
// PATH_STEM defaults to the source tree's assets/Common/UI/Atlas/UIAtlas (writes .png and .json).
// Without --thumbnails the committed item pictures (assets/Common/UI/Thumbnails) are packed, so a plain
// run reproduces the shipped atlas.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/atlas-baker/AtlasPacker.h"
#include "tools/atlas-baker/ProceduralIcons.h"
#include "tools/atlas-baker/ThumbnailFolder.h"

int main(int argc, char** argv) {
  std::filesystem::path stem = std::filesystem::path(CT_SOURCE_ASSET_DIR) / "Common/UI/Atlas/UIAtlas";
  std::filesystem::path preview;
  std::vector<std::unique_ptr<AtlasBaker::SpriteSource>> sources;
  sources.push_back(std::make_unique<AtlasBaker::ProceduralIcons>());
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue) {
      stem = argv[++i];
    } else if (!std::strcmp(argv[i], "--preview") && hasValue) {
      preview = argv[++i];
    } else if (!std::strcmp(argv[i], "--thumbnails") && hasValue) {
      sources.push_back(std::make_unique<AtlasBaker::ThumbnailFolder>(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--out PATH_STEM] [--thumbnails DIR]... [--preview FILE.png]\n", argv[0]);
      return 2;
    }
  }
  if (sources.size() == 1) {
    const std::filesystem::path shipped = std::filesystem::path(CT_SOURCE_ASSET_DIR) / "Common/UI/Thumbnails";
    std::error_code ec;
    if (std::filesystem::is_directory(shipped, ec))
      sources.push_back(std::make_unique<AtlasBaker::ThumbnailFolder>(shipped));
  }
  std::vector<AtlasBaker::BakedSprite> sprites;
  for (auto& source : sources)
    if (!source->Produce(sprites)) {
      std::fprintf(stderr, "atlas-baker: %s failed\n", source->Describe().c_str());
      return 1;
    }
  std::string error;
  if (!AtlasBaker::AtlasPacker::Write(sprites, stem, &error, preview)) {
    std::fprintf(stderr, "atlas-baker: %s\n", error.c_str());
    return 1;
  }
  std::printf("atlas-baker: %zu sprites -> %s.png / .json\n", sprites.size(), stem.string().c_str());
  return 0;
}
