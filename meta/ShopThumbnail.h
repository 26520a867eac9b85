#pragma once
// One cell of a shop page: the item's picture, a lock while it is not owned, a coin price or a video
// count ("1/3") for rare items, and a frame when it is the one worn. A tap on an owned item selects
// it; a tap on a locked rare item asks to buy it (coins) or to watch a video for it.
#include <optional>
#include <string_view>

#include "data/ShopItem.h"
#include "meta/ShopEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class ShopThumbnail : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopThumbnail";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // item: what this cell shows, or nothing for a cell past the end of the list. spriteCache may be
  // null (no picture).
  void Initialize(const ShopItem* item, int coinNumber, Vorn::SpriteCache* ingameSpriteCache,
                  ShopEventCallback callback);
  void SetState(bool isOpened, bool isSelected);

  bool IsOpened() const { return _isOpened; }
  bool IsSelected() const { return _isSelected; }
  const std::optional<ShopItem>& Item() const { return _item; }

  Platform::UI::Button* NotSelectedButton() const { return _notSelectedButton.Get(); }
  Platform::UI::Button* SelectedButton() const { return _selectedButton.Get(); }
  Platform::Node* DisabledObj() const { return _disabledObj.Get(); }
  Platform::UI::Image* ItemImage() const { return _itemImage.Get(); }
  Platform::UI::Image* LockedImage() const { return _lockedImage.Get(); }
  Platform::Node* PriceBgObj() const { return _priceBgObj.Get(); }
  Platform::UI::Text* PriceText() const { return _priceText.Get(); }
  Platform::Node* VideoBgObj() const { return _videoBgObj.Get(); }
  Platform::UI::Text* VideoNumText() const { return _videoNumText.Get(); }

 private:
  void OnClickNotSelected();

  Platform::Ref<Platform::UI::Button> _notSelectedButton;
  Platform::Ref<Platform::UI::Button> _selectedButton;
  Platform::Ref<Platform::Node> _disabledObj;
  Platform::Ref<Platform::UI::Image> _itemImage;
  Platform::Ref<Platform::UI::Image> _lockedImage;
  Platform::Ref<Platform::Node> _priceBgObj;
  Platform::Ref<Platform::UI::Text> _priceText;
  Platform::Ref<Platform::Node> _videoBgObj;
  Platform::Ref<Platform::UI::Text> _videoNumText;
  ShopEvent _shopEventType = ShopEvent::SelectHand;
  ShopEventCallback _onShopEventCallback;
  bool _isOpened = false;
  bool _isSelected = false;
  std::optional<ShopItem> _item;
};

}  // namespace Project
