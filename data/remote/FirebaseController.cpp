/*
 * Reports stage and advertising events to analytics and registers the remote-config defaults.
 * Awake runs the base class's Awake, then passes on the default values with their ranges. The
 * event methods each pack their arguments into a local array of named parameters and hand it to
 * LogEvent under one event name, keeping no state between calls.
 */
#include "data/remote/FirebaseController.h"

#include <array>

#include "data/remote/RemoteConfigSetting.h"

namespace Project {

using Platform::AnalyticsParameter;

void FirebaseController::Awake() {
  // This Awake stands in for the base one, which runs here only because it is called by name.
  Vorn::Extensions::FirebaseWrapper_8_4::FirebaseController::Awake();
  SetRemoteConfigDefaultValues(RemoteConfigSetting::DEFAULT_KEY_VALUES, RemoteConfigSetting::VALUE_RANGES);
}

void FirebaseController::OnStageStart(int stageId, int sectionId, int currentStage) {
  // The array takes its length from the list, so adding a parameter needs no count changed;
  // int64_t{} accepts only conversions that cannot lose a value.
  const std::array parameters{
      AnalyticsParameter{EVENT_PARAMETER_STAGE_ID, int64_t{stageId}},
      AnalyticsParameter{EVENT_PARAMETER_SECTION_ID, int64_t{sectionId}},
      AnalyticsParameter{EVENT_PARAMETER_CURRENT_STAGE, int64_t{currentStage}},
  };
  LogEvent(EVENT_NAME_STAGE_START, parameters);
}

void FirebaseController::OnStageClear(int stageId, int sectionId, int currentStage, int result) {
  const std::array parameters{
      AnalyticsParameter{EVENT_PARAMETER_STAGE_ID, int64_t{stageId}},
      AnalyticsParameter{EVENT_PARAMETER_SECTION_ID, int64_t{sectionId}},
      AnalyticsParameter{EVENT_PARAMETER_CURRENT_STAGE, int64_t{currentStage}},
      AnalyticsParameter{EVENT_PARAMETER_RESULT, int64_t{result}},
  };
  LogEvent(EVENT_NAME_STAGE_CLRAR, parameters);
}

void FirebaseController::OnInterstitialAd(int currentStage) {
  const std::array parameters{AnalyticsParameter{EVENT_PARAMETER_CURRENT_STAGE, int64_t{currentStage}}};
  LogEvent(EVENT_NAME_INTERSTITIAL_AD, parameters);
}

void FirebaseController::OnRewardAd(int currentStage, int rewardType) {
  const std::array parameters{
      AnalyticsParameter{EVENT_PARAMETER_CURRENT_STAGE, int64_t{currentStage}},
      AnalyticsParameter{EVENT_PARAMETER_REWARD_TYPE, int64_t{rewardType}},
  };
  LogEvent(EVENT_NAME_REWARD_AD, parameters);
}

}  // namespace Project
