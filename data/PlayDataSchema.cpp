/*
 * Builds the single table that ties each save key to a CommonData member and to the value used
 * when the key is absent. ForEachPlayDataField walks the table and unpacks each member pointer
 * with std::visit, so a visitor gets the member in its real type. The order of the rows is
 * therefore the order in which every such walk meets the fields.
 */
#include "data/PlayDataSchema.h"

namespace Project {

// The third entry of a row must have the same type as the member, and the compiler does not check
// this: both are separate variants, so an int beside a bool member would still compile. With no
// keys at all, the rows give stage 1, section 1, no coins, and one default hand, bracelet and
// arrow, each both owned and worn.
std::span<const PlayDataField> PlayDataSchema() {
  using D = CommonData;
  // The keys are in every save file ever written: never rename one, never reorder them.
  static const PlayDataField fields[] = {
      {D::PLAYER_PREFS_KEY_IS_SOUND_ON, &D::IsSoundOn, true},
      {D::PLAYER_PREFS_KEY_IS_VIBRATION_ON, &D::IsVibrationOn, true},
      {D::PLAYER_PREFS_KEY_STAGE_ID, &D::StageId, 1},
      {D::PLAYER_PREFS_KEY_SECTION_ID, &D::SectionId, 1},
      {D::PLAYER_PREFS_KEY_RANDOM_STAGE_MESH_ID, &D::RandomStageMeshId, 1},
      // Saves from before the counter existed have none: -1 stands for "unknown", and the load
      // counts it anew from the stage and section.
      {D::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER, &D::TotalSectionNumber, -1},
      {D::PLAYER_PREFS_KEY_COIN_NUMBER, &D::CoinNumber, 0},
      {D::PLAYER_PREFS_KEY_HAND_IDS, &D::HandIds, std::vector<int>{D::DEFAULT_HAND_ID}},
      {D::PLAYER_PREFS_KEY_SELECTED_HAND_ID, &D::SelectedHandId, D::DEFAULT_HAND_ID},
      {D::PLAYER_PREFS_KEY_LOST_PRESENT_HAND_ID, &D::LostPresentHandId, 0},
      {D::PLAYER_PREFS_KEY_BRACELET_IDS, &D::BraceletIds, std::vector<int>{D::DEFAULT_BRACELET_ID}},
      {D::PLAYER_PREFS_KEY_SELECTED_BRACELET_ID, &D::SelectedBraceletId, D::DEFAULT_BRACELET_ID},
      {D::PLAYER_PREFS_KEY_LOST_PRESENT_BRACELET_ID, &D::LostPresentBraceletId, 0},
      {D::PLAYER_PREFS_KEY_ARROW_IDS, &D::ArrowIds, std::vector<int>{D::DEFAULT_ARROW_ID}},
      {D::PLAYER_PREFS_KEY_SELECTED_ARROW_ID, &D::SelectedArrowId, D::DEFAULT_ARROW_ID},
      {D::PLAYER_PREFS_KEY_LOST_PRESENT_ARROW_ID, &D::LostPresentArrowId, 0},
      {D::PLAYER_PREFS_KEY_PRESENT_BOX_LEVEL, &D::PresentBoxLevel, 0},
      {D::PLAYER_PREFS_KEY_PRESENT_BOX_POINT, &D::PresentBoxPoint, 0},
      {D::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_HAND, &D::ShopUnlockRandomLevelHand, 1},
      {D::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_BRACELET, &D::ShopUnlockRandomLevelBracelet, 1},
      {D::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_ARROW, &D::ShopUnlockRandomLevelArrow, 1},
      {D::PLAYER_PREFS_KEY_SHOP_RARE_ITEM_VIDEO_VIEW_COUNTS, &D::ShopRareItemVideoViewCounts,
       PlayDataField::VideoCounts{}},
      {D::PLAYER_PREFS_KEY_RETRY_INTERSTITIAL_CANDIDATE_COUNT, &D::RetryInterstitialCandidateCount, 0},
  };
  // The span only points into the array, which is static and so outlives every caller. A plain
  // local array would leave the span dangling.
  return fields;
}

}  // namespace Project
