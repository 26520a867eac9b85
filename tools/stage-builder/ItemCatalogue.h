#pragma once
#include <string>
#include <vector>

#include "data/ItemType.h"
#include "data/PriceType.h"
#include "data/Rarity.h"

namespace StageBuilder {

// One item of a catalogue. The name goes into the table as a trailing column the game does not
// read; it is there for the people who make the models and the thumbnails.
struct CatalogueItem {
  int id = 0;
  Project::Rarity rarity = Project::Rarity::Common;
  std::string name;
};

struct RareOffer {
  Project::ItemType itemType = Project::ItemType::Unused;
  int itemId = 0;
  Project::PriceType priceType = Project::PriceType::Money;
  int cost = 0;
};

struct PresentBoxLevel {
  int level = 0;
  int point = 0;
  Project::ItemType itemType = Project::ItemType::Unused;
};

std::vector<CatalogueItem> Hands();
std::vector<CatalogueItem> Bracelets();
std::vector<CatalogueItem> Arrows();

// One offer per rare item, in catalogue order (hands, bracelets, arrows).
std::vector<RareOffer> RareOffers();

// One box per common item a new player does not own, types interleaved so every kind keeps coming.
std::vector<PresentBoxLevel> PresentBoxLevels();

}  // namespace StageBuilder
