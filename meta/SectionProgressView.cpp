#include "meta/SectionProgressView.h"

#include "data/CommonData.h"
#include "meta/SectionProgressBossView.h"
#include "meta/SectionProgressTriangleView.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Project {

void SectionProgressView::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_triangleView", _triangleView);
  fields.Read("_bossView", _bossView);
}

// Returns null when the path is empty, the template cannot be made or it lacks the wanted view;
// callers then skip that cell. In the last case the node already hangs under the bar, so it is
// destroyed again.
template <class View>
View* SectionProgressView::MakeCell(const std::string& resourcePath) {
  Platform::Node* node = resourcePath.empty() ? nullptr : Platform::Templates::Instantiate(resourcePath, GetNode());
  if (!node) {
    Platform::Log::Warningf("{}: the cell template '{}' could not be made; the bar lacks that cell",
                            GetNode()->PathName(), resourcePath);
    return nullptr;
  }
  node->SetActive(true);
  View* view = node->GetComponent<View>();
  if (!view) {
    Platform::Log::Warningf("{}: the cell template '{}' has no {}", GetNode()->PathName(), resourcePath,
                            View::TYPE_NAME);
    Platform::Destroy(node);
  }
  return view;
}

void SectionProgressView::ClearCells() {
  // A null cell is skipped, as the boss reference is when the bar has no boss.
  auto drop = [](Platform::Component* cell) {
    if (!cell) return;
    // Off at once so the layout no longer counts it; the node itself goes at the end of the frame.
    cell->GetNode()->SetActive(false);
    Platform::Destroy(cell->GetNode());
  };
  for (auto& cell : _triangleViewInstances) drop(cell.Get());
  drop(_bossViewInstance.Get());
  _triangleViewInstances.clear();
  _bossViewInstance = nullptr;
}

void SectionProgressView::Initialize(int currSectionId, int sectionNumber, bool existsBoss,
                                     const CommonData& commonData) {
  _sectionNumber = sectionNumber;
  _existsBoss = existsBoss;
  ClearCells();
  FitPlateToCells(sectionNumber);
  if (sectionNumber <= 0) return;

  // Walk the present box forward over the sections still to clear: each clear adds a point, and a box
  // opens where the points reach the next level's threshold.
  int point = commonData.PresentBoxPoint;
  int level = commonData.PresentBoxLevel;
  for (int sectionId = 1; sectionId <= sectionNumber; ++sectionId) {
    bool showTreasureBox = false;
    if (sectionId >= currSectionId) {
      const PresentBoxData* next = commonData.PresentBoxDataLoader.Get(level + 1);
      ++point;
      if (next && point >= next->point) {
        showTreasureBox = true;
        point = 0;
        ++level;
      }
    }
    const bool highlight = sectionId <= currSectionId;
    if (sectionId == sectionNumber && existsBoss) {
      if (auto* boss = MakeCell<SectionProgressBossView>(_bossView)) {
        boss->Initialize(highlight, showTreasureBox);
        _bossViewInstance = boss;
      }
    } else if (auto* cell = MakeCell<SectionProgressTriangleView>(_triangleView)) {
      cell->Initialize(sectionId, highlight, showTreasureBox);
      _triangleViewInstances.emplace_back(cell);
    }
  }
  RefreshProgress(currSectionId);
}

void SectionProgressView::FitPlateToCells(int cellCount) {
  // The bar's own rectangle is the plate its image draws behind the dots: as wide as the cells with a
  // margin, so the stage scenery (a chute's rider coming down) never shows between them; no plate
  // without cells.
  auto* rect = GetNode()->GetComponent<Platform::UI::RectTransform>();
  const auto* grid = GetNode()->GetComponent<Platform::UI::GridLayoutGroup>();
  if (!rect || !grid) return;
  if (cellCount <= 0) return rect->SetSizeDelta({0.0f, rect->SizeDelta().y});
  const float cells = static_cast<float>(cellCount);
  const float width = cells * grid->CellSize().x + (cells - 1.0f) * grid->Spacing().x + 2.0f * PLATE_MARGIN;
  rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void SectionProgressView::RefreshProgress(int currSectionId) {
  for (int i = 0; i < _sectionNumber; ++i) {
    // The index is zero-based, so this matches the sectionId <= currSectionId of Initialize: with
    // current section 3, indexes 0 to 2 light sections 1 to 3.
    const bool highlight = i < currSectionId;
    if (i == _sectionNumber - 1 && _existsBoss) {
      if (auto* boss = _bossViewInstance.Get()) boss->Refresh(highlight);
    } else if (i < static_cast<int>(_triangleViewInstances.size())) {
      if (auto* cell = _triangleViewInstances[static_cast<size_t>(i)].Get()) cell->Refresh(highlight);
    }
  }
}

}  // namespace Project
