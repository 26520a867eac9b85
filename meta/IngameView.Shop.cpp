// The shop's operations of the in-game view: each passes the call on to the panel and the preview.
#include "meta/IngameView.h"
#include "data/CommonData.h"
#include "meta/ShopItemModelView.h"
#include "meta/ShopView.h"
#include "platform/core/Node.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {
// A null component gives a null node, which IsShopOpen reads as a closed shop.
Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }
}  // namespace

void IngameView::OpenShop(const CommonData& commonData, ShopEventCallback onShopEventCallback) {
  // The progress bar would show through behind the preview; it comes back with the home screen.
  Vorn::SetActiveSafe(NodeOf(_sectionProgressView.Get()), false);
  if (ShopView* shop = _shopView.Get()) {
    Vorn::SetActiveSafe(shop->GetNode(), true);
    shop->Initialize(commonData, IngameSpriteCache(), std::move(onShopEventCallback));
  }
  if (ShopItemModelView* model = _shopItemModelView.Get()) {
    Vorn::SetActiveSafe(model->GetNode(), true);
    // The preview starts on the selected hand, whatever it showed when the shop was last closed.
    model->ChangeItem(ItemType::Hand, commonData.SelectedHandId);
  }
}

void IngameView::CloseShop() {
  // Tested before the panel goes off: afterwards IsShopOpen would be false and the bar would stay
  // hidden. Closing a shop that is not open leaves the bar as it was.
  if (IsShopOpen()) Vorn::SetActiveSafe(NodeOf(_sectionProgressView.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_shopView.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_shopItemModelView.Get()), false);
}

bool IngameView::IsShopOpen() const {
  const Platform::Node* node = NodeOf(_shopView.Get());
  // A panel that is active itself but sits under an inactive parent counts as closed.
  return node && node->ActiveInHierarchy();
}

void IngameView::RefreshShop(ItemType itemType, int itemId, const CommonData& commonData, bool keepCurrentPage) {
  if (ShopView* shop = _shopView.Get()) shop->Refresh(itemType, itemId, commonData, keepCurrentPage);
  if (ShopItemModelView* model = _shopItemModelView.Get()) model->Refresh(itemType, itemId);
  UpdateShopEntranceBadge(commonData);
}

void IngameView::RefreshShopBadge(const CommonData& commonData) {
  // A closed panel is skipped, but the entrance badge is brought up to date either way.
  if (ShopView* shop = _shopView.Get(); shop && IsShopOpen()) shop->RefreshBadge(commonData);
  UpdateShopEntranceBadge(commonData);
}

// Nothing here checks the tab against the item, so the caller must pass an itemType that belongs
// to tabIndex, or the panel and the preview will disagree.
void IngameView::SelectShopTab(int tabIndex, ItemType itemType, int itemId) {
  if (ShopView* shop = _shopView.Get()) shop->ActivateTab(tabIndex);
  if (ShopItemModelView* model = _shopItemModelView.Get()) model->ChangeItem(itemType, itemId);
}

void IngameView::SelectShopItem(ItemType itemType, int itemId) {
  if (ShopView* shop = _shopView.Get()) shop->SelectItem(itemType, itemId);
  if (ShopItemModelView* model = _shopItemModelView.Get()) model->ChangeItem(itemType, itemId);
}

int IngameView::GetUnlockRandomPrice(ItemType itemType) const {
  const ShopView* shop = _shopView.Get();
  // Without a panel to ask, the price comes back as 0.
  return shop ? shop->GetUnlockRandomPrice(itemType) : 0;
}

void IngameView::UpdateShopEntranceBadge(const CommonData& commonData) {
  // Either condition alone shows the badge; it goes only when both are false.
  const bool shown = commonData.IsUnlockRandomEnabled() || commonData.IsBuyingRareItemEnabled();
  Vorn::SetActiveSafe(NodeOf(_shopEntranceBadge.Get()), shown);
}

}  // namespace Project
