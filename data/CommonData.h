#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/ItemType.h"
#include "data/PresentBoxDataLoader.h"
#include "data/Rarity.h"
#include "data/ShopRareItemDataLoader.h"
#include "data/StageDataLoader.h"
#include "platform/core/Ref.h"

namespace Project {

class Transition;
class ShopItem;

// The player's whole saved state plus the six master tables. One instance lives for the whole run
// (owned by the scene manager). Callers change the fields directly and call SavePlayData() after a
// change they want kept; nothing is written behind their back.
class CommonData {
 public:
  // Videos watched so far towards one video-priced special offer. ItemType holds an ItemType value.
  struct ShopRareItemVideoViewCountData {
    int ItemId = 0;
    int ItemType = 0;
    int ViewCount = 0;
    friend bool operator==(const ShopRareItemVideoViewCountData&, const ShopRareItemVideoViewCountData&) = default;
  };

  static constexpr int DEFAULT_HAND_ID = 1;
  static constexpr int DEFAULT_BRACELET_ID = 1;
  static constexpr int DEFAULT_ARROW_ID = 1;

  // Keys in the preference store. They are in every save file ever written: never rename one.
  static constexpr const char* PLAYER_PREFS_KEY_IS_SOUND_ON = "isSoundOn";
  static constexpr const char* PLAYER_PREFS_KEY_IS_VIBRATION_ON = "isVibrationOn";
  static constexpr const char* PLAYER_PREFS_KEY_STAGE_ID = "stageId";
  static constexpr const char* PLAYER_PREFS_KEY_SECTION_ID = "sectionId";
  static constexpr const char* PLAYER_PREFS_KEY_RANDOM_STAGE_MESH_ID = "randomStageMeshId";
  static constexpr const char* PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER = "totalSectionNumber";
  static constexpr const char* PLAYER_PREFS_KEY_COIN_NUMBER = "coinNumber";
  static constexpr const char* PLAYER_PREFS_KEY_HAND_IDS = "handIds";
  static constexpr const char* PLAYER_PREFS_KEY_SELECTED_HAND_ID = "selectedHandId";
  static constexpr const char* PLAYER_PREFS_KEY_LOST_PRESENT_HAND_ID = "lostPresentHandId";
  static constexpr const char* PLAYER_PREFS_KEY_BRACELET_IDS = "braceletIds";
  static constexpr const char* PLAYER_PREFS_KEY_SELECTED_BRACELET_ID = "selectedBraceletId";
  static constexpr const char* PLAYER_PREFS_KEY_LOST_PRESENT_BRACELET_ID = "lostPresentBraceletId";
  static constexpr const char* PLAYER_PREFS_KEY_ARROW_IDS = "arrowIds";
  static constexpr const char* PLAYER_PREFS_KEY_SELECTED_ARROW_ID = "selectedArrowId";
  static constexpr const char* PLAYER_PREFS_KEY_LOST_PRESENT_ARROW_ID = "lostPresentArrowId";
  static constexpr const char* PLAYER_PREFS_KEY_PRESENT_BOX_LEVEL = "presentBoxLevel";
  static constexpr const char* PLAYER_PREFS_KEY_PRESENT_BOX_POINT = "presentBoxPoint";
  static constexpr const char* PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_HAND = "shopUnlockRandomLevelHand";
  static constexpr const char* PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_BRACELET = "shopUnlockRandomLevelBracelet";
  static constexpr const char* PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_ARROW = "shopUnlockRandomLevelArrow";
  static constexpr const char* PLAYER_PREFS_KEY_SHOP_RARE_ITEM_VIDEO_VIEW_COUNTS = "shopRareItemVideoViewCounts";
  static constexpr const char* PLAYER_PREFS_KEY_RETRY_INTERSTITIAL_CANDIDATE_COUNT = "retryInterstitialCandidateCount";

  // Loads the six master tables (stage, hand, bracelet, arrow, present box, special offers). A
  // table that is missing or damaged throws Vorn::CsvLoadError, whose text names the table, line
  // and cell: the game must not start on half its design data, so the caller logs it and stops.
  CommonData();
  CommonData(const CommonData&) = delete;
  CommonData& operator=(const CommonData&) = delete;

  // Reads every saved field; a missing key gives the first-start value.
  void LoadPlayData();
  // Writes every saved field and has the store write its file at once.
  void SavePlayData();

  void ReCalcTotalSectionNumber();
  // Past the last authored stage every new stage replays a random layout from 1 to 65, never the
  // same one twice in a row. Does nothing up to the last authored stage.
  void CalcRandomStageMeshId();

  // The item the next present box of that kind gives, or 0 when there is none.
  int GetNextHandIdBySequencial() const;
  int GetNextBraceletIdBySequencial() const;
  int GetNextArrowIdBySequencial() const;

  // One ShopItem per catalogue row of that kind and rarity, in table order; Unused lists hands,
  // then bracelets, then arrows. Any other kind gives nothing.
  std::vector<ShopItem> GetItemsByItemTypeAndRarity(ItemType itemType, Rarity rarity) const;

  // The same items as kind-and-id pairs, for callers that need no shop state.
  struct CatalogueItem {
    Project::ItemType Type = Project::ItemType::Unused;
    int Id = 0;
    friend bool operator==(const CatalogueItem&, const CatalogueItem&) = default;
  };
  std::vector<CatalogueItem> GetCatalogueItems(ItemType itemType, Rarity rarity) const;

  // The player turned down this present-box item; remembers the highest id turned down per kind.
  // Does not save.
  void LoseReward(ItemType itemType, int itemId);

  // A random common item of that kind the player does not own, or 0.
  int GetRandomLockedItemId(ItemType itemType) const;
  // The owned ids and the worn id of one kind of item, to change both together; null for Unused.
  std::vector<int>* OwnedItemIds(ItemType itemType);
  int* SelectedItemId(ItemType itemType);

  // Whether the coins pay for the next random unlock of some kind that still has a locked common.
  bool IsUnlockRandomEnabled() const;
  // Whether the coins buy some coin-priced special offer the player does not own yet.
  bool IsBuyingRareItemEnabled() const;

  // "type-id" text of an item ("1-5" for hand 5).
  static std::string ItemToString(ItemType itemType, int itemId);
  // Reads "type-id" back; false unless it is exactly two integers around one '-' with a type of
  // Hand, Bracelet or Arrow.
  static bool StringToItem(std::string_view text, ItemType& itemType, int& itemId);
  static std::string IntToString(int value);
  static bool StringToInt(std::string_view text, int& value);

  // Saved fields. The initial values are those of a first start.
  bool IsSoundOn = true;
  bool IsVibrationOn = true;
  int StageId = 1;
  int SectionId = 1;
  int RandomStageMeshId = 1;
  int TotalSectionNumber = 1;
  int CoinNumber = 0;
  std::vector<int> HandIds{DEFAULT_HAND_ID};
  int SelectedHandId = DEFAULT_HAND_ID;
  int LostPresentHandId = 0;
  std::vector<int> BraceletIds{DEFAULT_BRACELET_ID};
  int SelectedBraceletId = DEFAULT_BRACELET_ID;
  int LostPresentBraceletId = 0;
  std::vector<int> ArrowIds{DEFAULT_ARROW_ID};
  int SelectedArrowId = DEFAULT_ARROW_ID;
  int LostPresentArrowId = 0;
  int PresentBoxLevel = 0;
  int PresentBoxPoint = 0;
  int ShopUnlockRandomLevelHand = 1;
  int ShopUnlockRandomLevelBracelet = 1;
  int ShopUnlockRandomLevelArrow = 1;
  std::vector<ShopRareItemVideoViewCountData> ShopRareItemVideoViewCounts;
  int RetryInterstitialCandidateCount = 0;

  // Not saved: the black fader, handed over by the scene manager at start-up.
  Platform::Ref<Project::Transition> Transition;

  // The master tables, read-only for the whole run. Declared in load order.
  const Project::StageDataLoader StageDataLoader;
  const Project::HandDataLoader HandDataLoader;
  const Project::BraceletDataLoader BraceletDataLoader;
  const Project::ArrowDataLoader ArrowDataLoader;
  const Project::PresentBoxDataLoader PresentBoxDataLoader;
  const Project::ShopRareItemDataLoader ShopRareItemDataLoader;

 private:
  static std::vector<int> GetPlayerPrefsCsv(const std::string& key, const std::vector<int>& defaultValue);
  static void SetPlayerPrefsCsv(const std::string& key, const std::vector<int>& list);
  static std::vector<ShopRareItemVideoViewCountData> GetPlayerPrefsJsonList(
      const std::string& key, const std::vector<ShopRareItemVideoViewCountData>& defaultValue);
  static void SetPlayerPrefsJsonList(const std::string& key, const std::vector<ShopRareItemVideoViewCountData>& list);

  const std::vector<int>* OwnedIds(ItemType itemType) const;
};

}  // namespace Project
