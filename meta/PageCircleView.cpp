/*
 * Lights a page dot by hiding its off image, dims it by showing that image, and remembers the
 * state.
 */
#include "meta/PageCircleView.h"

#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void PageCircleView::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_offImage", _offImage); }

void PageCircleView::SetState(bool isOn) {
  _isOn = isOn;
  Vorn::SetActiveSafe(_offImage.Get(), !isOn);
}

}  // namespace Project
