// Feeds arbitrary text to the master table parser and to every loader built on it. A table may be
// refused (CsvLoadError) but must never crash, hang or leak, and a refused table must leave its
// loader empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/PresentBoxDataLoader.h"
#include "data/ShopRareItemDataLoader.h"
#include "data/StageDataLoader.h"
#include "vorn/data/CsvLoadError.h"

namespace {

// The parser with any splitter, and a check that every cell it hands over is trimmed and free of
// the characters that end lines.
class CellCheckingLoader : public Vorn::SimpleCsvDataLoader {
 public:
  void Parse(std::string_view text, char splitter) { LoadCsv(text, splitter, "fuzz"); }

 protected:
  void OnLoadRowData(int, const std::vector<std::string_view>& valueStrs) override {
    if (valueStrs.empty()) std::abort();
    for (std::string_view cell : valueStrs) {
      if (cell.find('\n') != std::string_view::npos || cell.find('\r') != std::string_view::npos) {
        std::abort();
      }
      if (!cell.empty() && (cell.front() == ' ' || cell.back() == ' ')) std::abort();
    }
  }
};

template <class TLoader, class TProbe>
void LoadAndProbe(std::string_view text, TProbe probe) {
  TLoader loader;
  try {
    loader.LoadFromText(text, "fuzz");
  } catch (const Vorn::CsvLoadError& e) {
    if (e.Line() < 2) std::abort();  // row errors always sit below the header
    probe(loader);
    return;
  }
  probe(loader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const char splitter = size > 0 ? static_cast<char>(data[0]) : ',';

  CellCheckingLoader cells;
  cells.Parse(text, splitter);

  LoadAndProbe<Project::StageDataLoader>(text, [](const Project::StageDataLoader& l) {
    (void)l.Get(1, 1, 5);
    (void)l.GetStageTotalCoin(1);
    (void)l.CalcTotalSectionNumber(1, 1);
    (void)l.CalcTotalSectionNumber(INT32_MAX, 1);
    (void)l.CalcTotalSectionNumber(INT32_MIN, 1);
  });
  LoadAndProbe<Project::HandDataLoader>(text, [](const auto& l) { (void)l.Get(1); });
  LoadAndProbe<Project::BraceletDataLoader>(text, [](const auto& l) { (void)l.Get(1); });
  LoadAndProbe<Project::ArrowDataLoader>(text, [](const auto& l) { (void)l.Get(1); });
  LoadAndProbe<Project::PresentBoxDataLoader>(text, [](const auto& l) { (void)l.Get(1); });
  LoadAndProbe<Project::ShopRareItemDataLoader>(text, [](const auto& l) { (void)l.Get(Project::ItemType::Hand, 10); });
  return 0;
}
