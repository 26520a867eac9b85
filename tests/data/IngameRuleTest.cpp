// The shared rule helpers: price, coin, stage and thumbnail rules, and the owner look-up of a
// touched collider.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "data/IngameRule.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "util/LayerId.h"

namespace {
using Project::IngameRule;
using Project::ItemType;
using Project::LayerId;

// The rule is called while the table is being built, so a row holds only its result. The text in
// what is therefore the one clue to which call and arguments failed.
struct IntCase {
  const char* what;
  int actual;
  int expected;
};

TEST(IngameRuleTest, NumberRules) {
  // A hand costs 100 at level 1 and 200 more for each level up to 5, so 100 + 4 * 200 = 900 is its
  // ceiling. The bonus takes the coins earned, the stage's coins and a coefficient: 30, 100 and 2
  // give 100 * 2 - (100 - 30) = 130. The inner difference stops at 0, so 150 earned of 100 gives
  // 100 and not 150. The outer result stops at 0 as well: with coefficient 0 it would be 0 - 70.
  const IntCase cases[] = {
      {"last designed stage keeps its mesh", IngameRule::CalcStageMeshId(66, 12), 66},
      {"first stage past the designed ones", IngameRule::CalcStageMeshId(67, 12), 12},
      {"hand level 1", IngameRule::CalcShopUnlockRandomPrice(ItemType::Hand, 1), 100},
      {"hand level 2", IngameRule::CalcShopUnlockRandomPrice(ItemType::Hand, 2), 300},
      {"hand level 5", IngameRule::CalcShopUnlockRandomPrice(ItemType::Hand, 5), 900},
      {"hand level 6 stays capped", IngameRule::CalcShopUnlockRandomPrice(ItemType::Hand, 6), 900},
      {"bracelet level 1", IngameRule::CalcShopUnlockRandomPrice(ItemType::Bracelet, 1), 200},
      {"bracelet level 5", IngameRule::CalcShopUnlockRandomPrice(ItemType::Bracelet, 5), 1000},
      {"arrow level 9", IngameRule::CalcShopUnlockRandomPrice(ItemType::Arrow, 9), 1000},
      {"unused type", IngameRule::CalcShopUnlockRandomPrice(ItemType::Unused, 3), 0},
      {"unknown type value", IngameRule::CalcShopUnlockRandomPrice(static_cast<ItemType>(9), 3), 0},
      {"damaged level 0 is no negative price", IngameRule::CalcShopUnlockRandomPrice(ItemType::Hand, 0), 0},
      {"damaged negative level", IngameRule::CalcShopUnlockRandomPrice(ItemType::Arrow, -4), 0},
      {"huge level does not overflow", IngameRule::CalcShopUnlockRandomPrice(ItemType::Hand, INT_MAX), 900},
      {"bonus: 200 - 70", IngameRule::CalcResultBonusCoinDiff(30, 100, 2), 130},
      {"bonus: whole stage in the last section", IngameRule::CalcResultBonusCoinDiff(100, 100, 1), 100},
      {"bonus: inner difference floored", IngameRule::CalcResultBonusCoinDiff(150, 100, 1), 100},
      {"bonus: coefficient 0", IngameRule::CalcResultBonusCoinDiff(30, 100, 0), 0},
      {"bonus: never negative", IngameRule::CalcResultBonusCoinDiff(0, 100, 0), 0},
      {"bonus: no overflow", IngameRule::CalcResultBonusCoinDiff(INT_MAX, INT_MAX, INT_MAX), INT_MAX},
      {"head shots hurt the same", IngameRule::CalcHeadShotDamage(7), 7},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
  for (const IntCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The design's numbers, by value: a test that quotes a constant's name passes whatever the constant
// becomes; these fail when one drifts.
TEST(IngameRuleTest, TheDesignsNumbersHoldTheirValues) {
  // Doubles let whole counts and fractions of a second share one table. The largest count here,
  // 9,999,999, is still exact in a double.
  struct NumberCase {
    const char* what;
    double actual;
    double expected;
  };
  const NumberCase cases[] = {
      {"coin cap", IngameRule::COIN_NUMBER_MAX, 9'999'999},
      {"seconds between two ads", IngameRule::AD_CONTINUOUS_PLAY_INTERVAL, 20.0},
      {"every second retry offers an interstitial", IngameRule::RETRY_INTERSTITIAL_INTERVAL, 2},
      {"seconds of aim before a counter throw", IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME, 0.3},
      {"counter markers at most", IngameRule::COUNTER_MARKER_MAX_NUMBER, 5},
      {"the review prompt's section count", IngameRule::STORE_REVIEW_REQUEST_TOTAL_SECTION_NUMBER, 3},
      {"present-box points per won section", IngameRule::STAGE_PRESENT_BOX_POINT, 1},
      {"last designed stage", IngameRule::STAGE_ID_MAX, 66},
  };
  // The tolerance absorbs the rounding of a fraction such as 0.3, which as a float is off by about
  // 1e-8. It is far below 1, so a count that is wrong by one still fails.
  for (const NumberCase& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-6) << c.what;
}

TEST(IngameRuleTest, AddCoinsCappedAddsOnlyGainsAndHoldsTheSumInsideTheCap) {
  // The count is 32 bits wide and the gain 64, so a row can hold a gain that no count could store.
  struct CoinCase {
    const char* what;
    int32_t coins;
    int64_t gain;
    int32_t expected;
  };
  // A gain has to be limited before it is added: 5 + INT64_MAX does not fit even in 64 bits. A
  // damaged count is not lifted to 0 before the gain: -50 + 20 is -30, which is then held at 0,
  // where lifting it first would give 20. The cap applies without a gain too, as the INT32_MAX row
  // shows.
  const CoinCase cases[] = {
      {"a plain gain", 100, 30, 130},
      {"no gain", 100, 0, 100},
      {"a negative gain adds nothing", 100, -30, 100},
      {"up to the cap exactly", 9'999'969, 30, 9'999'999},
      {"past the cap", 9'999'990, 50, 9'999'999},
      {"at the cap already", 9'999'999, 1, 9'999'999},
      {"a gain beyond 32 bits", 0, int64_t{1} << 40, 9'999'999},
      {"the largest gain", 5, INT64_MAX, 9'999'999},
      {"a damaged count above the cap comes back to it", INT32_MAX, 0, 9'999'999},
      {"a damaged negative count is held at 0", -50, 20, 0},
      {"a damaged negative count and a large gain", INT32_MIN, INT64_MAX, 9'999'999},
  };
  for (const CoinCase& c : cases) EXPECT_EQ(IngameRule::AddCoinsCapped(c.coins, c.gain), c.expected) << c.what;
}

// The id is padded with zeros to three digits, and a longer one keeps all its digits. A type
// without pictures gets the hand name with id 000, and the id passed in, 7 here, is dropped.
TEST(IngameRuleTest, ThumbnailNames) {
  EXPECT_EQ(IngameRule::GetItemThumbnailSpriteName(ItemType::Arrow, 7), "thumbnail_arrow_007");
  EXPECT_EQ(IngameRule::GetItemThumbnailSpriteName(ItemType::Bracelet, 12), "thumbnail_bracelet_012");
  EXPECT_EQ(IngameRule::GetItemThumbnailSpriteName(ItemType::Hand, 1234), "thumbnail_hand_1234");
  EXPECT_EQ(IngameRule::GetItemThumbnailSpriteName(ItemType::Unused, 7), "thumbnail_hand_000");
}

// An empty component of the test's own, so that a look-up can match only the two instances added
// below.
struct Owner : Platform::Component {};

TEST(IngameRuleTest, OwnerLookUpClimbsOnlyWhileTheLayerHolds) {
  // The engine is a named local, so it lives until the test ends and spans every node and look-up
  // below.
  Platform::Engine engine{Platform::EngineConfig{}};
  // An enemy holding a weapon: the weapon's own nodes are on another layer.
  Platform::Node* enemy = Platform::Node::Create("Enemy");
  // The tree is Enemy > Body, with Head and Weapon under Body and Blade under Weapon. Only Enemy
  // and Weapon carry an Owner, so from Head or Blade the search has to climb to find one.
  Platform::Node* body = Platform::Node::Create("Body", enemy);
  Platform::Node* head = Platform::Node::Create("Head", body);
  Platform::Node* weapon = Platform::Node::Create("Weapon", body);
  Platform::Node* blade = Platform::Node::Create("Blade", weapon);
  for (Platform::Node* n : {enemy, body, head}) n->SetLayer(LayerId::ENEMY);
  for (Platform::Node* n : {weapon, blade}) n->SetLayer(LayerId::WEAPON);
  Owner* enemyOwner = enemy->AddComponent<Owner>();
  Owner* weaponOwner = weapon->AddComponent<Owner>();

  // Head and Body have no Owner, so the search passes two nodes on the enemy layer before it
  // reaches Enemy.
  EXPECT_EQ(IngameRule::TryGetComponentFromChildren<Owner>(head, LayerId::ENEMY), enemyOwner);
  EXPECT_EQ(IngameRule::TryGetComponentFromChildren<Owner>(blade, LayerId::WEAPON), weaponOwner);
  // Weapon, one step up, has an Owner, and Enemy further up has the one asked for. Neither is
  // reached, because the starting node's own layer is checked first.
  EXPECT_EQ(IngameRule::TryGetComponentFromChildren<Owner>(blade, LayerId::ENEMY), nullptr)
      << "a node on another layer ends the search at once";
  EXPECT_EQ(IngameRule::TryGetComponentFromChildren<Owner>(weapon, LayerId::ENEMY), nullptr)
      << "even when it carries the component";
  // Head and Enemy keep their layer and only the node between them changes. This has to come after
  // the checks above, since the first one climbs through Body.
  body->SetLayer(LayerId::DEFAULT);
  EXPECT_EQ(IngameRule::TryGetComponentFromChildren<Owner>(head, LayerId::ENEMY), nullptr)
      << "a gap in the layer hides the owner above it";
  // A null start node is answered with null, so a caller may pass one on without a check of its
  // own.
  EXPECT_EQ(IngameRule::TryGetComponentFromChildren<Owner>(nullptr, LayerId::ENEMY), nullptr);
}

TEST(IngameRuleTest, HeadShotNeedsANodeNamedExactlyHead) {
  Platform::Engine engine{Platform::EngineConfig{}};
  // Each call makes a fresh node without a parent and puts a box collider on it, so the node's
  // name is the only thing that differs between the checks.
  auto colliderOn = [](const char* name) {
    return Platform::Node::Create(name)->AddComponent<Platform::BoxCollider>();
  };
  EXPECT_TRUE(IngameRule::IsHeadShot(colliderOn("Head")));
  // The whole name is compared, with its case: neither a lower-case name nor one that merely
  // starts with Head counts. A null collider is no head shot either.
  EXPECT_FALSE(IngameRule::IsHeadShot(colliderOn("head")));
  EXPECT_FALSE(IngameRule::IsHeadShot(colliderOn("HeadTop")));
  EXPECT_FALSE(IngameRule::IsHeadShot(nullptr));
}

}  // namespace
