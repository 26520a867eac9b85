#pragma once
// One page of a shop tab: a fixed number of thumbnails, filled in list order; cells past the end of
// the list stay empty and locked.
#include <span>
#include <string_view>
#include <vector>

#include "data/ShopItem.h"
#include "meta/ShopEvent.h"
#include "meta/ShopThumbnail.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class ShopPageView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopPageView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  int ItemMaxNumber() const { return static_cast<int>(_thumbnails.size()); }
  void Initialize(std::span<const ShopItem> items, int coinNumber, Vorn::SpriteCache* ingameSpriteCache,
                  const ShopEventCallback& callback);
  // Marks itemId as the worn item of its kind on this page; items of other kinds keep their frame.
  void SelectItem(ItemType itemType, int itemId);
  ShopThumbnail* Thumbnail(int index) const;

 private:
  std::vector<Platform::Ref<ShopThumbnail>> _thumbnails;
};

}  // namespace Project
