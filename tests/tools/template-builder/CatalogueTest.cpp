// The templates the builder makes: the shipped files are what it makes today, byte for byte, and
// nothing in its folders is left over from an item that is no longer in its tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/template-builder/Catalogue.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path ASSETS = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";

TEST(TemplateCatalogue, ShippedFilesAreWhatTheBuilderMakes) {
  for (const TemplateBuilder::TemplateFile& t : TemplateBuilder::Catalogue()) {
    SCOPED_TRACE(t.resourcePath);
    const std::filesystem::path file = ASSETS / (t.resourcePath + ".json");
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing: run template-builder";
    EXPECT_TRUE(ReadFile(file) == TemplateBuilder::Render(t))
        << file << " is not what template-builder makes now: run it again";
  }
}

TEST(TemplateCatalogue, EveryTemplateInTheBuildersFoldersIsOneItMakes) {
  std::set<std::string> made;
  for (const TemplateBuilder::TemplateFile& t : TemplateBuilder::Catalogue())
    EXPECT_TRUE(made.insert(t.resourcePath).second) << t.resourcePath << " is made twice";
  for (const std::string& folder : TemplateBuilder::OwnedFolders()) {
    SCOPED_TRACE(folder);
    size_t count = 0;
    // Only the folder itself: the motion clips below it are authored.
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      const std::string resourcePath = folder + "/" + entry.path().stem().string();
      EXPECT_TRUE(made.count(resourcePath)) << resourcePath << " is not in template-builder's tables";
      ++count;
    }
    EXPECT_GT(count, 0u);
  }
  for (const std::string& path : made)
    EXPECT_TRUE(std::any_of(TemplateBuilder::OwnedFolders().begin(), TemplateBuilder::OwnedFolders().end(),
                            [&](const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }))
        << path << " lies outside the builder's folders";
}

}  // namespace
