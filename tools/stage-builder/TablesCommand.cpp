/*
 * Builds the master tables as CSV text in memory, proves them against the game's own loaders, and
 * only then writes them under the output folder. RunTablesCommand pairs each table's text with the
 * loader that will read it, and that loader also supplies the resource path from which the file
 * name is made. Control runs in two passes over the same list: the first parses and counts rows,
 * the second writes, so the text that was checked is exactly the text that reaches the disk.
 * Either kind of failure goes to stderr and gives exit code 1.
 */
#include "tools/stage-builder/TablesCommand.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/PresentBoxDataLoader.h"
#include "data/ShopRareItemDataLoader.h"
#include "data/StageDataLoader.h"
#include "tools/stage-builder/ItemCatalogue.h"
#include "tools/stage-builder/StagePlan.h"
#include "tools/stage-builder/StagesCommand.h"
#include "vorn/data/CsvLoadError.h"

namespace StageBuilder {
namespace {

namespace fs = std::filesystem;

std::string CatalogueTable(const std::vector<CatalogueItem>& items) {
  std::string text = "id,rare,name\n";
  for (const CatalogueItem& item : items) {
    // The rarity goes out as its number, so renumbering the enum changes the table.
    text += fmt::format("{},{},{}\n", item.id, static_cast<int>(item.rarity), item.name);
  }
  return text;
}

std::string RareOfferTable() {
  std::string text = "id,item_type,item_id,cost_type,cost\n";
  // Ids come from an offer's place in RareOffers(), starting at 1; inserting an offer in the
  // middle shifts the id of every later one.
  int id = 1;
  for (const RareOffer& offer : RareOffers()) {
    text += fmt::format("{},{},{},{},{}\n", id++, static_cast<int>(offer.itemType), offer.itemId,
                        static_cast<int>(offer.priceType), offer.cost);
  }
  return text;
}

std::string PresentBoxTable() {
  std::string text = "level,point,type\n";
  for (const PresentBoxLevel& box : PresentBoxLevels()) {
    text += fmt::format("{},{},{}\n", box.level, box.point, static_cast<int>(box.itemType));
  }
  return text;
}

// resourcePath is "Common/Data/X/X"; the file goes to outDir/X/X.csv.
bool WriteTable(const fs::path& outDir, std::string_view resourcePath, const std::string& text) {
  constexpr std::string_view PREFIX = "Common/Data/";
  // The prefix is cut by length alone, so the path must begin with it: "Common/Data/X/X" loses 12
  // characters and becomes X/X.csv.
  const fs::path file = outDir / fs::path(std::string(resourcePath.substr(PREFIX.size())) + ".csv");
  std::error_code error;
  // A folder that already exists is not an error here.
  fs::create_directories(file.parent_path(), error);
  if (error) {
    std::cerr << fmt::format("stage-builder: cannot create {}: {}\n", file.parent_path().string(), error.message());
    return false;
  }
  // Binary mode keeps each line end a single \n on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test flushes the buffer, so a full disk shows up in the stream state; a
  // file that failed to open is caught by the same test.
  out.close();
  if (!out) {
    std::cerr << fmt::format("stage-builder: cannot write {}\n", file.string());
    return false;
  }
  std::cout << fmt::format("wrote {}\n", file.string());
  return true;
}

template <class TLoader>
size_t CheckedRowCount(const std::string& text, const char* resourcePath) {
  TLoader loader;
  // The loader is used only for its verdict: a CsvLoadError passes through to RunTablesCommand.
  loader.LoadFromText(text, resourcePath);
  size_t rows = 0;
  // Counts line ends in the text, not rows in the loader; a header and two rows make 3 line ends,
  // hence 2 rows.
  for (size_t i = 0; i < text.size(); ++i) rows += text[i] == '\n';
  return rows - 1;  // the header
}

}  // namespace

int RunTablesCommand(const std::string& outDir) {
  struct Table {
    const char* resourcePath;
    std::string text;
    // A plain function pointer lets tables with different loader types share one array.
    size_t (*check)(const std::string&, const char*);
  };
  const Table tables[] = {
      {Project::StageDataLoader::RESOURCE_PATH, StageTableText(), &CheckedRowCount<Project::StageDataLoader>},
      {Project::HandDataLoader::RESOURCE_PATH, CatalogueTable(Hands()), &CheckedRowCount<Project::HandDataLoader>},
      {Project::BraceletDataLoader::RESOURCE_PATH, CatalogueTable(Bracelets()),
       &CheckedRowCount<Project::BraceletDataLoader>},
      {Project::ArrowDataLoader::RESOURCE_PATH, CatalogueTable(Arrows()), &CheckedRowCount<Project::ArrowDataLoader>},
      {Project::PresentBoxDataLoader::RESOURCE_PATH, PresentBoxTable(),
       &CheckedRowCount<Project::PresentBoxDataLoader>},
      {Project::ShopRareItemDataLoader::RESOURCE_PATH, RareOfferTable(),
       &CheckedRowCount<Project::ShopRareItemDataLoader>},
  };

  // Check everything before writing anything, so a slip never leaves a half-new set on disk.
  try {
    for (const Table& table : tables) {
      const size_t rows = table.check(table.text, table.resourcePath);
      std::cout << fmt::format("{}: {} rows\n", table.resourcePath, rows);
    }
  } catch (const Vorn::CsvLoadError& e) {
    std::cerr << "stage-builder: generated table does not load: " << e.what() << '\n';
    return 1;
  }
  for (const Table& table : tables) {
    if (!WriteTable(outDir, table.resourcePath, table.text)) return 1;
  }
  return 0;
}

}  // namespace StageBuilder
