#pragma once
// The game's tuning constants and the small rules several systems share. Everything that quotes one
// of these values takes it from here, so a balance change is one edit.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "data/ItemType.h"
#include "platform/core/Node.h"

namespace Platform {
class Collider;
}

namespace Project {

class IngameRule {
 public:
  // --- stages, coins, present box ---
  static constexpr int32_t STAGE_ID_MAX = 66;  // the last designed stage; later ones reuse random meshes
  static constexpr int32_t COIN_NUMBER_MAX = 9999999;
  static constexpr int32_t HINT_TELOP_VISIBLE_STAGE_ID_MAX = 6;
  static constexpr int32_t STAGE_PRESENT_BOX_POINT = 1;  // per won section
  static constexpr std::string_view STAGE_MESH_TEMPLATE_FOOTER = "";

  // --- characters and enemies ---
  static constexpr float CHARACTER_CENTER_HEIGHT = 1.2f;  // where weapons leave a character's hands
  static constexpr float ENEMY_STOP_DURATION = 0.0f;
  static constexpr float ENEMY_TURN_DURATION = 0.25f;
  static constexpr float ENEMY_WEAPON_DEFAULT_VELOCITY = 6.0f;
  static constexpr float BOSS_BOW_THROW_VELOCITY = 2.0f;
  static constexpr int32_t DAMAGE_INFINITY = 99999999;

  // --- catch marker (screen pixels) ---
  static constexpr float CATCH_MARKER_DRAG_COEF = 1.35f;
  static constexpr glm::vec2 CATCH_MARKER_OFFSET{120.0f, 180.0f};
  static constexpr float CATCH_RAY_LENGTH = 3.0f;

  // --- the orbit camera of the section intro ---
  static constexpr float DEFAULT_ROTATION_CAMERA_R = 3.0f;
  static constexpr float DEFAULT_ROTATION_CAMERA_ROTATION_START = -90.0f;
  static constexpr float DEFAULT_ROTATION_CAMERA_ROTATION_VELOCITY = 40.0f;
  static constexpr glm::vec3 DEFAULT_ROTATION_CAMERA_POSITION_OFFSET{0.0f, 2.0f, 0.0f};
  static constexpr glm::vec3 DEFAULT_ROTATION_CAMERA_LOOKAT_OFFSET{0.0f, 1.2f, 0.0f};

  // --- counter markers (canvas pixels) ---
  static constexpr float COUNTER_CONTROL_MINIMUM_DRAG_TIME = 0.3f;
  static constexpr int32_t COUNTER_MARKER_MAX_NUMBER = 5;
  static constexpr glm::vec3 COUNTER_MARKER_OFFSET{-100.0f, 180.0f, 0.0f};
  // The formation tables below are in units of this many pixels.
  static constexpr float COUNTER_MARKER_ADDITIONAL_OFFSET_SCALE = 42.0f;

  // Turn battle: the markers stand side by side, in order of appearance.
  static constexpr std::array<glm::vec3, 1> COUNTER_MARKER_ADDITIONAL_OFFSET_AT_1_MARKER{{{0.0f, 0.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 2> COUNTER_MARKER_ADDITIONAL_OFFSET_AT_2_MARKERS{
      {{-2.5f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 3> COUNTER_MARKER_ADDITIONAL_OFFSET_AT_3_MARKERS{
      {{0.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 4> COUNTER_MARKER_ADDITIONAL_OFFSET_AT_4_MARKERS{
      {{-1.66f, 0.0f, 0.0f}, {1.66f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 5> COUNTER_MARKER_ADDITIONAL_OFFSET_AT_5_MARKERS{
      {{0.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}}};

  // Boss battle: the markers stand one above the other.
  static constexpr std::array<glm::vec3, 1> BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_1_MARKER{{{0.0f, 0.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 2> BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_2_MARKERS{
      {{0.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 3> BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_3_MARKERS{
      {{0.0f, 0.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 4> BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_4_MARKERS{
      {{0.0f, -1.66f, 0.0f}, {0.0f, 1.66f, 0.0f}, {0.0f, -5.0f, 0.0f}, {0.0f, 5.0f, 0.0f}}};
  static constexpr std::array<glm::vec3, 5> BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_5_MARKERS{
      {{0.0f, 0.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {0.0f, -6.0f, 0.0f}, {0.0f, 6.0f, 0.0f}}};

  // --- the player's throw ---
  static constexpr float COUNTER_WEAPON_VELOCITY = 16.0f;
  static constexpr float COUNTER_WEAPON_LIFETIME = 1.5f;
  static constexpr float COUNTER_WEAPON_SCALE_RECOVER_DURATION = 0.15f;
  // Defeat impulses: on every body when no struck body is known, on the struck body, on the whole body.
  static constexpr glm::vec3 COUNTER_BEAT_IMPULSE_FORCE{0.0f, 10.0f, -10.0f};
  static constexpr glm::vec3 COUNTER_BEAT_IMPULSE_FORCE_BY_WEAPON_TARGET{0.0f, 80.0f, -96.0f};
  static constexpr glm::vec3 COUNTER_BEAT_IMPULSE_FORCE_BY_WEAPON_DEFAULT{0.0f, 5.0f, -7.0f};

  // --- section travel ---
  static constexpr float SECTION_CHANGE_PLAYER_MOVE_SPEED = 10.0f;  // units per second
  static constexpr float SECTION_CHANGE_PLAYER_JUMP_TIME = 1.0f;
  static constexpr float SECTION_CHANGE_PLAYER_ROTATION_TIME = 0.5f;
  static constexpr float SECTION_CHANGE_ADDITIONAL_WAIT = 1.0f;  // seconds of extra pause around a section change

  // --- boss battle ---
  static constexpr float BOSS_INTRO_ROTATION_CAMERA_R = 6.5f;
  static constexpr float BOSS_CONTROL_CAMERA_OFFSET_Z = -0.1f;
  static constexpr glm::vec3 BOSS_CONTROL_MARKER_OFFSET{0.0f, 0.0f, 0.0f};
  static constexpr float BOSS_CONTROL_PLAYER_ATTACK_INTERVAL = 0.7f;
  static constexpr float BOSS_CONTROL_BLOW_OFF_SPEED = 8.0f;
  static constexpr glm::vec3 BOSS_CONTROL_BLOW_OFF_ROTATION_VELOCITY{-720.0f, -90.0f, 0.0f};
  static constexpr float BOSS_CONTROL_BLOW_OFF_LIFETIME = 0.5f;

  // --- results, reviews, advertising ---
  static constexpr float ALL_BEAT_TO_WIN_MOTION_TIME = 1.0f;
  static constexpr float HOSTAGE_WIN_MOTION_WAIT = 1.5f;
  static constexpr float WIN_ROTATION_CAMERA_ROTATION_TIME = 4.0f;
  static constexpr float RESULT_ENOUGH_BUTTON_INTERVAL = 2.0f;
  static constexpr int32_t STORE_REVIEW_REQUEST_TOTAL_SECTION_NUMBER = 3;
  static constexpr float AD_CONTINUOUS_PLAY_INTERVAL = 20.0f;  // seconds of unscaled time
  static constexpr int32_t RETRY_INTERSTITIAL_INTERVAL = 2;

  // --- shop ---
  static constexpr int32_t SHOP_BONUS_COIN_NUMBER = 500;

  // Climbs from node through its parents while they stay on layerId and returns the first T found.
  // A node on another layer ends the search at once, even one that carries a T: colliders of one
  // actor never reach into the actor that holds it (a weapon in an enemy's hand is not the enemy).
  template <class T>
  static T* TryGetComponentFromChildren(const Platform::Node* node, int layerId) {
    for (; node && node->Layer() == layerId; node = node->Parent())
      if (T* component = node->GetComponent<T>()) return component;
    return nullptr;
  }

  // True for a collider on a node named exactly "Head".
  static bool IsHeadShot(const Platform::Collider* collider);
  // Head shots show their own effect but do not hurt more.
  static int32_t CalcHeadShotDamage(int32_t srcDamage) { return srcDamage; }
  // Coins after adding a gain (a negative gain adds nothing), held within 0 … COIN_NUMBER_MAX.
  static int32_t AddCoinsCapped(int32_t coinNumber, int64_t gain) {
    // A gain that reaches the cap gives the cap; added first, a gain near the 64-bit end would
    // overflow.
    if (gain > 0 && gain >= int64_t{COIN_NUMBER_MAX} - coinNumber) return COIN_NUMBER_MAX;
    const int64_t sum = int64_t{coinNumber} + (gain > 0 ? gain : 0);
    return static_cast<int32_t>(sum < 0 ? 0 : (sum > COIN_NUMBER_MAX ? COIN_NUMBER_MAX : sum));
  }
  // Stages past the designed ones reuse a randomly chosen designed stage mesh.
  static int32_t CalcStageMeshId(int32_t stageId, int32_t randomStageMeshId) {
    return stageId <= STAGE_ID_MAX ? stageId : randomStageMeshId;
  }
  // "thumbnail_arrow_007" and the like; any other type names the hand thumbnail of id 0.
  static std::string GetItemThumbnailSpriteName(ItemType itemType, int32_t itemId);
  // The coin price of the next random unlock at a level (which starts at 1). Never negative.
  static int32_t CalcShopUnlockRandomPrice(ItemType itemType, int32_t shopUnlockLevel);
  // The bonus that brings the stage's total earnings to stageCoin x bonusCoef, given that every
  // section but the last was credited already. Never negative.
  static int32_t CalcResultBonusCoinDiff(int32_t sectionCoin, int32_t stageCoin, int32_t bonusCoef);

  IngameRule() = delete;
};

}  // namespace Project
