/*
 * Writes the coin count as plain digits into the linked number text, and does nothing when no text
 * is linked.
 */
#include "meta/CoinView.h"

#include <string>

#include "platform/templates/FieldReader.h"

namespace Project {

void CoinView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_coinImage", _coinImage);
  fields.ReadRef("_coinNumberText", _coinNumberText);
}

void CoinView::SetCoinNumber(int coinNumber) {
  if (Platform::UI::Text* text = _coinNumberText.Get()) text->SetText(std::to_string(coinNumber));
}

}  // namespace Project
