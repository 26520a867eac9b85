// Writes the node templates of the weapons, hands, bracelets and people as JSON under the asset
// folder:
//   template-builder [--out ASSET_DIR]
// ASSET_DIR defaults to the source tree's assets/. The output is the same on every run; change a
// weapon or a figure in its row of the tables and run it again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/template-builder/Catalogue.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
      std::fprintf(stderr, "usage: template-builder [--out ASSET_DIR]\n");
      return 2;
    }
  }
  bool ok = true;
  for (const TemplateBuilder::TemplateFile& t : TemplateBuilder::Catalogue()) {
    const std::filesystem::path file = assetDir / (t.resourcePath + ".json");
    const std::string text = TemplateBuilder::Render(t);
    if (!WriteFile(file, text)) {
      std::fprintf(stderr, "template-builder: cannot write %s\n", file.string().c_str());
      ok = false;
      continue;
    }
    std::printf("%-32s %6zu bytes\n", t.resourcePath.c_str(), text.size());
  }
  return ok ? 0 : 1;
}
