#pragma once
// The game's Firebase wrapper: the framework's, with the game's remote-configuration defaults
// registered as soon as it is created, and the game's analytics events. Every event parameter is a
// 64-bit integer, sent in the order the event's operation lists them.
#include <string_view>

#include "vorn/extensions/firebase/FirebaseController.h"

namespace Project {

class FirebaseController : public Vorn::Extensions::FirebaseWrapper_8_4::FirebaseController {
 public:
  static constexpr std::string_view EVENT_NAME_STAGE_START = "stage_start";
  static constexpr std::string_view EVENT_NAME_STAGE_CLRAR = "stage_clear";
  static constexpr std::string_view EVENT_NAME_INTERSTITIAL_AD = "interstitial_ad";
  static constexpr std::string_view EVENT_NAME_REWARD_AD = "reward_ad";

  static constexpr std::string_view EVENT_PARAMETER_STAGE_ID = "stage_id";
  static constexpr std::string_view EVENT_PARAMETER_SECTION_ID = "section_id";
  static constexpr std::string_view EVENT_PARAMETER_CURRENT_STAGE = "current_stage";
  static constexpr std::string_view EVENT_PARAMETER_RESULT = "result";
  static constexpr std::string_view EVENT_PARAMETER_REWARD_TYPE = "reward_type";

  // What a rewarded ad was watched for, passed to the ad and to its event.
  static constexpr int REWARD_TYPE_COIN = 0;         // extra coins on the present-box result
  static constexpr int REWARD_TYPE_SKIN = 1;         // claiming the present-box item
  static constexpr int REWARD_TYPE_ITEM_BUYING = 2;  // a shop offer priced in videos
  static constexpr int REWARD_TYPE_BONUS_COIN = 3;   // the shop's bonus coins

  // The values of stage_clear's result.
  static constexpr int RESULT_LOSE = 0;
  static constexpr int RESULT_WIN = 1;

  std::string_view TypeName() const override { return "FirebaseController"; }
  void Awake() override;

  // currentStage is the running count of sections played over all stages.
  static void OnStageStart(int stageId, int sectionId, int currentStage);
  // result: RESULT_WIN (1) for a won section, RESULT_LOSE (0) for a lost one.
  static void OnStageClear(int stageId, int sectionId, int currentStage, int result);
  static void OnInterstitialAd(int currentStage);
  static void OnRewardAd(int currentStage, int rewardType);
};

}  // namespace Project
