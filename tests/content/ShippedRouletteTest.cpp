// The shipped bonus roulette, by value: its segments' multipliers from left to right, and a swing
// that never leaves the bar, so every moment of it offers one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "meta/Roulette.h"
#include "meta/RouletteHitArea.h"
#include "platform/core/Node.h"
#include "platform/templates/Templates.h"
#include "support/GameFixture.h"

namespace {

class ShippedRouletteTest : public TestSupport::GameFixture {};

TEST_F(ShippedRouletteTest, TheSegmentsPayTwoThreeFiveThreeTwoAndTheSwingAlwaysLandsOnOne) {
  EXPECT_FLOAT_EQ(Project::Roulette::ROULETTE_CURSOR_MOVE_HALF_WIDTH, 40.0f);
  EXPECT_FLOAT_EQ(Project::Roulette::ROULETTE_CURSOR_MOVE_DURATION, 1.5f);

  Platform::Node* root = Platform::Templates::Instantiate("Ingame/UI/Roulette", nullptr);
  ASSERT_NE(root, nullptr);
  const auto* roulette = root->GetComponent<Project::Roulette>();
  ASSERT_NE(roulette, nullptr);
  std::vector<std::pair<float, int>> segments;  // x, multiplier
  for (const auto& ref : roulette->HitAreas()) {
    const Project::RouletteHitArea* area = ref.Get();
    ASSERT_NE(area, nullptr);
    segments.emplace_back(area->GetNode()->LocalPosition().x, area->BonusCoef());
  }
  std::sort(segments.begin(), segments.end());
  std::vector<int> multipliers;
  for (const auto& [x, coef] : segments) multipliers.push_back(coef);
  EXPECT_EQ(multipliers, (std::vector<int>{2, 3, 5, 3, 2}));

  // The cursor swings 40 units either side of the bar's middle.
  for (float x = -40.0f; x <= 40.0f; x += 0.5f) {
    const bool onASegment = std::any_of(roulette->HitAreas().begin(), roulette->HitAreas().end(), [&](const auto& ref) {
      return ref.Get()->IsHitByLocalPosition(glm::vec3(x, 0.0f, 0.0f));
    });
    EXPECT_TRUE(onASegment) << "x " << x;
  }
}

}  // namespace
