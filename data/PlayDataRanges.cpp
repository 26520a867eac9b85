/*
 * Works through one CommonData in place: plain int fields are clamped from a table of ranges, the
 * section total falls back to -1, the video counts are clamped one by one, and the three worn ids
 * are looked up in data's own item tables. Those item tables must be loaded first, because an
 * empty one knows no id and the worn item would be swapped for the default. Each step says whether
 * it changed anything, and the answers gather in one flag for the caller.
 */
#include "data/PlayDataRanges.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "platform/device/Log.h"

namespace Project {
namespace {

// One int field of the save and its range, with both ends valid. The pointer to member lets one
// function serve every field. min must not exceed max, or std::clamp has no defined result.
struct IntRange {
  std::string_view key;
  int CommonData::*member;
  int min;
  int max;
};

// Returns true only when the field was changed. The warning comes before the write because it
// shows both the old and the new number: a StageId of -5 in the range 1..99999 is logged as -5 and
// becomes 1.
bool Clamp(CommonData& data, const IntRange& r) {
  int& value = data.*r.member;
  if (value >= r.min && value <= r.max) return false;
  const int mended = std::clamp(value, r.min, r.max);
  Platform::Log::Warningf("Play data: '{}' holds {}, outside {}..{}; {} is used", r.key, value, r.min, r.max, mended);
  value = mended;
  return true;
}

// The worn item must be one the tables know (a later version's item, or a damaged id, would be
// built from a template that is not there: no hand, no arrows); else the default one is worn.
template <class TLoader>
bool MendWorn(std::string_view key, int& worn, int defaultId, const TLoader& table) {
  if (table.Get(worn)) return false;
  Platform::Log::Warningf("Play data: '{}' is {}, an item this game does not know; {} is worn", key, worn, defaultId);
  worn = defaultId;
  return true;
}

}  // namespace

bool MendPlayDataRanges(CommonData& data) {
  using D = CommonData;
  // Stage, mesh and shop unlock levels start at 1, while coins, box progress and the retry count
  // may be 0. The mesh id ends at STAGE_ID_MAX (66), the last stage with a designed mesh.
  const IntRange ranges[] = {
      {D::PLAYER_PREFS_KEY_STAGE_ID, &D::StageId, 1, MAX_SAVED_STAGE_ID},
      {D::PLAYER_PREFS_KEY_SECTION_ID, &D::SectionId, 0, MAX_SAVED_SECTION_ID},
      {D::PLAYER_PREFS_KEY_RANDOM_STAGE_MESH_ID, &D::RandomStageMeshId, 1, IngameRule::STAGE_ID_MAX},
      {D::PLAYER_PREFS_KEY_COIN_NUMBER, &D::CoinNumber, 0, MAX_SAVED_COINS},
      {D::PLAYER_PREFS_KEY_PRESENT_BOX_LEVEL, &D::PresentBoxLevel, 0, MAX_SAVED_COUNT},
      {D::PLAYER_PREFS_KEY_PRESENT_BOX_POINT, &D::PresentBoxPoint, 0, MAX_SAVED_COUNT},
      {D::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_HAND, &D::ShopUnlockRandomLevelHand, 1, MAX_SAVED_COUNT},
      {D::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_BRACELET, &D::ShopUnlockRandomLevelBracelet, 1, MAX_SAVED_COUNT},
      {D::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_ARROW, &D::ShopUnlockRandomLevelArrow, 1, MAX_SAVED_COUNT},
      {D::PLAYER_PREFS_KEY_RETRY_INTERSTITIAL_CANDIDATE_COUNT, &D::RetryInterstitialCandidateCount, 0, MAX_SAVED_COUNT},
  };
  bool mended = false;
  // Clamp stands to the left of || so that it runs for every field. With mended first, the first
  // field put right would end the checks for all later ones.
  for (const IntRange& r : ranges) mended = Clamp(data, r) || mended;
  // The sections played so far: a count past every stage there can be is no count; -1 ("unknown")
  // has it counted anew from the stage and section.
  if (data.TotalSectionNumber < -1 || data.TotalSectionNumber > MAX_SAVED_STAGE_ID * MAX_SAVED_SECTION_ID) {
    Platform::Log::Warningf("Play data: '{}' holds {}; it is counted anew", D::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER,
                            data.TotalSectionNumber);
    // -1 itself lies in the accepted range, so a total already marked unknown passes without a
    // warning. The upper bound is 99999 * 99 = 9899901, which fits an int.
    data.TotalSectionNumber = -1;
    mended = true;
  }
  for (auto& count : data.ShopRareItemVideoViewCounts)
    if (count.ViewCount < 0 || count.ViewCount > MAX_SAVED_COUNT) {
      Platform::Log::Warningf("Play data: '{}' counts {} videos for item {}; {} is used",
                              D::PLAYER_PREFS_KEY_SHOP_RARE_ITEM_VIDEO_VIEW_COUNTS, count.ViewCount, count.ItemId,
                              std::clamp(count.ViewCount, 0, MAX_SAVED_COUNT));
      count.ViewCount = std::clamp(count.ViewCount, 0, MAX_SAVED_COUNT);
      mended = true;
    }
  // As with the clamps, the call comes before || mended, so an earlier change never skips the
  // look-up of a worn item.
  mended =
      MendWorn(D::PLAYER_PREFS_KEY_SELECTED_HAND_ID, data.SelectedHandId, D::DEFAULT_HAND_ID, data.HandDataLoader) ||
      mended;
  mended = MendWorn(D::PLAYER_PREFS_KEY_SELECTED_BRACELET_ID, data.SelectedBraceletId, D::DEFAULT_BRACELET_ID,
                    data.BraceletDataLoader) ||
           mended;
  mended = MendWorn(D::PLAYER_PREFS_KEY_SELECTED_ARROW_ID, data.SelectedArrowId, D::DEFAULT_ARROW_ID,
                    data.ArrowDataLoader) ||
           mended;
  return mended;
}

}  // namespace Project
