#pragma once
// One item as the shop shows it, made afresh on every refresh: what it is, whether the player owns
// and wears it, and what it costs.
#include "data/ItemType.h"
#include "data/PriceType.h"

namespace Project {

class ShopItem {
 public:
  ShopItem(Project::ItemType itemType, int id) : _itemType(itemType), _id(id) {}

  Project::ItemType ItemType() const { return _itemType; }
  int Id() const { return _id; }

  bool Unlocked = false;       // owned
  bool Selected = false;       // the one worn of its kind
  bool AlwaysVisible = false;  // show the picture even while locked
  Project::PriceType PriceType = Project::PriceType::Money;
  int Price = 0;             // coins, or the number of videos
  int ProgressForPrice = 0;  // videos watched so far

 private:
  Project::ItemType _itemType;
  int _id;
};

}  // namespace Project
