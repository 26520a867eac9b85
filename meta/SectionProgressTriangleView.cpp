/*
 * Fills one numbered cell: Initialize writes the section number and sets the treasure box and the
 * highlight, and Refresh later changes the highlight alone.
 */
#include "meta/SectionProgressTriangleView.h"

#include <string>

#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void SectionProgressTriangleView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_sectionIdText", _sectionIdText);
  fields.ReadRef("_highlightObj", _highlightObj);
  fields.ReadRef("_treasureBoxObj", _treasureBoxObj);
}

void SectionProgressTriangleView::Initialize(int sectionId, bool highlight, bool showTreasureBox) {
  // The text is optional; without it the cell still shows its box and highlight.
  if (Platform::UI::Text* text = _sectionIdText.Get()) text->SetText(std::to_string(sectionId));
  Vorn::SetActiveSafe(_treasureBoxObj.Get(), showTreasureBox);
  Refresh(highlight);
}

void SectionProgressTriangleView::Refresh(bool highlight) { Vorn::SetActiveSafe(_highlightObj.Get(), highlight); }

}  // namespace Project
