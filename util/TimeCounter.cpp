#include "util/TimeCounter.h"

#include <string>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"

namespace Project {

void TimeCounter::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_counterText", _counterText); }

void TimeCounter::Start() {
  if (!_counterText)
    Platform::Log::Warningf("TimeCounter on '{}': _counterText is not set; the number will not show.",
                            GetNode()->PathName());
}

void TimeCounter::SetValue(int value) {
  Platform::UI::Text* text = _counterText.Get();
  // Without a label nothing is remembered, so a label set later still gets the first value.
  if (!text || _prevValue == value) return;
  _prevValue = value;
  // An int's digits fit the string's own small buffer, so this does not allocate.
  text->SetText(std::to_string(value));
}

void TimeCounter::SetCounterText(Platform::UI::Text* text) {
  _counterText = text;
  _prevValue.reset();
}

}  // namespace Project
