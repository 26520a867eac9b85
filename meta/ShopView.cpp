/*
 * Runs the shop panel as a row of tabs addressed by their index in the tab list. Initialize gives
 * each item tab its index as id and the shared callback, then brings the hand tab forward; later
 * refreshes, selections and price queries are passed on to the item tabs. The order of the list
 * must therefore match the TAB_ID constants.
 */
#include "meta/ShopView.h"

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "meta/ShopItemTabView.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"

namespace Project {

namespace {

// Whether the catalogue marks that hand, bracelet or arrow as rare.
template <class TRows>
bool IsRareRow(const TRows& rows, int itemId) {
  // The first row with the id decides; an id missing from the table counts as not rare.
  for (const auto& row : rows)
    if (row.id == itemId) return row.rare == static_cast<int>(Rarity::Rare);
  return false;
}

bool IsRareItem(const CommonData& data, ItemType itemType, int itemId) {
  switch (itemType) {
    case ItemType::Hand: return IsRareRow(data.HandDataLoader.DataList(), itemId);
    case ItemType::Bracelet: return IsRareRow(data.BraceletDataLoader.DataList(), itemId);
    case ItemType::Arrow: return IsRareRow(data.ArrowDataLoader.DataList(), itemId);
    default: return false;
  }
}

}  // namespace

void ShopView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_closeButton", _closeButton);
  fields.ReadRefList("_tabViews", _tabViews);
}

ShopItemTabView* ShopView::ItemTab(int tabId) const {
  if (tabId < 0 || tabId >= static_cast<int>(_tabViews.size())) return nullptr;
  // Gives null for an empty slot or a tab that isn't an item tab, as well as for an index out of
  // range, so callers test the result before using it.
  return dynamic_cast<ShopItemTabView*>(_tabViews[static_cast<size_t>(tabId)].Get());
}

void ShopView::Initialize(const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                          ShopEventCallback callback) {
  _onShopEventCallback = std::move(callback);
  if (Platform::UI::Button* close = _closeButton.Get()) {
    close->RemoveAllListeners();
    close->AddListener([this] {
      // Calls a copy, so the handler may replace the stored callback while it runs.
      if (const ShopEventCallback raise = _onShopEventCallback) raise(ShopEvent::Closed, 0, 0);
    });
  }
  // A wrong count is only logged; the tabs that are present still get set up.
  if (_tabViews.size() != TAB_NUMBER)
    Platform::Log::Warningf("ShopView on '{}': {} tabs where the shop has {}", GetNode()->Name(), _tabViews.size(),
                            TAB_NUMBER);
  for (size_t i = 0; i < _tabViews.size(); ++i)
    if (ShopItemTabView* tab = ItemTab(static_cast<int>(i)))
      tab->Initialize(static_cast<int>(i), commonData, ingameSpriteCache, _onShopEventCallback);
  // Comes after the loop, so the hand tab is already filled when its activation hook runs.
  ActivateTab(TAB_ID_HAND);
}

void ShopView::Refresh(ItemType itemType, int itemId, const CommonData& commonData, bool keepCurrentPage) {
  for (size_t i = 0; i < _tabViews.size(); ++i)
    if (ShopItemTabView* tab = ItemTab(static_cast<int>(i))) tab->Refresh(commonData, keepCurrentPage);
  // For an item that isn't rare, the tab in front stays as it was.
  if (IsRareItem(commonData, itemType, itemId)) ActivateTab(TAB_ID_RARE);
}

void ShopView::RefreshBadge(const CommonData& commonData) {
  // The badge is worked out along with the pages, so updating it means a full refresh of each item
  // tab.
  for (size_t i = 0; i < _tabViews.size(); ++i)
    if (ShopItemTabView* tab = ItemTab(static_cast<int>(i))) tab->Refresh(commonData, true);
}

void ShopView::ActivateTab(int tabId) {
  if (tabId < 0 || tabId >= static_cast<int>(_tabViews.size())) return;
  ShopTabView* current = _tabViews[static_cast<size_t>(tabId)].Get();
  if (!current) return;
  _currentTabView = current;
  // Last among its siblings: drawn over the other tabs, and hit first.
  Platform::Node* node = current->GetNode();
  // With four children the index becomes 3, the last one. A panel node without a parent has no
  // order to change.
  if (node->Parent()) node->SetSiblingIndex(static_cast<int>(node->Parent()->ChildCount()) - 1);
  current->ActivateTab();
  // The other tabs get their hook after the new one has had its own, whether or not they were in
  // front before.
  for (const auto& ref : _tabViews)
    if (ShopTabView* tab = ref.Get(); tab && tab != current) tab->DeactivateTab();
}

void ShopView::SelectItem(ItemType itemType, int itemId) {
  // Stays -1 for a kind without a tab of its own, which ItemTab answers with null.
  int tabId = -1;
  switch (itemType) {
    case ItemType::Hand: tabId = TAB_ID_HAND; break;
    case ItemType::Bracelet: tabId = TAB_ID_BRACELET; break;
    case ItemType::Arrow: tabId = TAB_ID_ARROW; break;
    default: break;
  }
  if (ShopItemTabView* tab = ItemTab(tabId)) tab->SelectItem(itemType, itemId);
  // The rare tab is told of common items too: wearing a common hand must take the frame off a rare
  // hand listed there.
  if (ShopItemTabView* rare = ItemTab(TAB_ID_RARE)) rare->SelectItem(itemType, itemId);
}

int ShopView::GetUnlockRandomPrice(ItemType itemType) const {
  int tabId = -1;
  switch (itemType) {
    case ItemType::Hand: tabId = TAB_ID_HAND; break;
    case ItemType::Bracelet: tabId = TAB_ID_BRACELET; break;
    case ItemType::Arrow: tabId = TAB_ID_ARROW; break;
    default: return 0;
  }
  const ShopItemTabView* tab = ItemTab(tabId);
  // A missing tab gives 0, the same answer as a tab with nothing left to unlock.
  return tab ? tab->GetUnlockRandomPrice() : 0;
}

}  // namespace Project
