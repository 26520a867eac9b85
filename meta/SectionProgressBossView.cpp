/*
 * Switches two nodes of the cell: Initialize sets both the treasure box and the highlight, while
 * Refresh touches only the highlight, so the box keeps its state as the progress moves on.
 */
#include "meta/SectionProgressBossView.h"

#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void SectionProgressBossView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_highlightObj", _highlightObj);
  fields.ReadRef("_treasureBoxObj", _treasureBoxObj);
}

void SectionProgressBossView::Initialize(bool highlight, bool showTreasureBox) {
  Vorn::SetActiveSafe(_treasureBoxObj.Get(), showTreasureBox);
  Refresh(highlight);
}

void SectionProgressBossView::Refresh(bool highlight) { Vorn::SetActiveSafe(_highlightObj.Get(), highlight); }

}  // namespace Project
