#pragma once
// The shop's four item tabs. Hands, bracelets and arrows list the common items of their kind and
// unlock a random locked one for a rising price; the rare tab lists the rare items of every kind,
// each bought for coins or for a number of videos, and gives bonus coins for a video.
#include <string_view>
#include <vector>

#include "meta/ShopItemTabView.h"

namespace Project {

class ShopHandTabView : public ShopItemTabView {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopHandTabView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                  ShopEventCallback callback) override;
  void Refresh(const CommonData& commonData, bool keepCurrentPage) override;
};

class ShopBraceletTabView : public ShopItemTabView {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopBraceletTabView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                  ShopEventCallback callback) override;
  void Refresh(const CommonData& commonData, bool keepCurrentPage) override;
};

class ShopArrowTabView : public ShopItemTabView {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopArrowTabView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                  ShopEventCallback callback) override;
  void Refresh(const CommonData& commonData, bool keepCurrentPage) override;
};

class ShopRareTabView : public ShopItemTabView {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopRareTabView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                  ShopEventCallback callback) override;
  void Refresh(const CommonData& commonData, bool keepCurrentPage) override;

  // Every rare item, always pictured, with its offer; showBadge: some coin offer is affordable now.
  static std::vector<ShopItem> CreateRareShopData(const CommonData& commonData, bool& showBadge);
};

}  // namespace Project
