/*
 * Sorts a row of cells into full, fading, empty and hidden by comparing each index with the hit
 * points left.
 */
#include "meta/PlayerDamagedHpView.h"

#include <algorithm>

#include "meta/PlayerDamagedHpCellView.h"
#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void PlayerDamagedHpView::ReadFields(Platform::FieldReader& fields) { fields.ReadRefList("_cellViews", _cellViews); }

// With five cells, Play(1, 3) fills cell 0, fades cell 1, empties cell 2 and hides cells 3 and 4.
void PlayerDamagedHpView::Play(int nextValue, int maxValue) {
  const int n = std::min(maxValue, static_cast<int>(_cellViews.size()));
  for (int i = 0; i < static_cast<int>(_cellViews.size()); ++i) {
    PlayerDamagedHpCellView* cell = _cellViews[static_cast<size_t>(i)].Get();
    if (!cell) continue;
    const bool shown = i < n;
    Vorn::SetActiveSafe(cell->GetNode(), shown);
    if (!shown) continue;
    if (i < nextValue)
      cell->ShowFilledImage();
    else if (i == nextValue)
      cell->FadeOutFilledImage();
    else
      cell->HideFilledImage();
  }
}

}  // namespace Project
