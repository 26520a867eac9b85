/*
 * Writes the stage id into its label as plain digits, so 12 shows as "12"; a missing label is
 * skipped.
 */
#include "meta/StageNumberView.h"

#include <string>

#include "platform/templates/FieldReader.h"

namespace Project {

void StageNumberView::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_stageIdText", _stageIdText); }

void StageNumberView::Initialize(int stageId) {
  if (Platform::UI::Text* text = _stageIdText.Get()) text->SetText(std::to_string(stageId));
}

}  // namespace Project
