// The section travel part on a host of the test's: a trip timed by the frame time it is handed, the
// rig carried along at its default offset, and the offset that turns with the player for a boss.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "battle/SectionTravel.h"
#include "data/IngameRule.h"
#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

using Project::SectionTravel;

class RoutineOwner : public Platform::Component {};

TEST(SectionTravelPartTest, ATripTakesTheTimeItsFramesAreGivenAndEndsOnThePlace) {
  Platform::Engine engine{Platform::EngineConfig{}};
  engine.GetWorld().CreateScene("Travel");
  auto* owner = Platform::Node::Create("Owner")->AddComponent<RoutineOwner>();
  Platform::Node* rig = Platform::Node::Create("Rig");
  Platform::Node* place = Platform::Node::Create("Place");
  place->SetPosition({0.0f, 0.0f, 10.0f});

  SectionTravel travel;
  int arrived = 0;
  SectionTravel::Host host;
  host.cameraRig = [rig] { return rig; };
  host.deltaTime = [] { return 0.1f; };  // a slow-motion tenth of a second every frame
  host.onArrived = [&] { ++arrived; };
  travel.SetHost(std::move(host));
  Vorn::TransformDataPR offset;
  offset.position = {0.0f, 1.5f, -2.0f};
  travel.SetCameraDefault(offset);

  constexpr bool NO_BOSS = false, NO_RAPID_FIRE = false;
  owner->StartRoutine(travel.CoChangeSection(Project::StageSectionData::Create(place), NO_BOSS, NO_RAPID_FIRE));
  int frames = 0;
  while (travel.IsTravelling() && frames < 100) {
    engine.RunFrame();
    ++frames;
  }
  // Ten units at the walking speed, in steps of 0.1 s (the first within the start, the walk seeing
  // its end on the frame after its last); facing +z already, so no turn on the way. The leg and the
  // trip each go on on the frame after the routine they wait for has ended.
  const int walkSteps =
      static_cast<int>(std::lround(10.0f / Project::IngameRule::SECTION_CHANGE_PLAYER_MOVE_SPEED / 0.1f));
  EXPECT_EQ(frames, walkSteps + 2);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(glm::distance(travel.SectionChangePosition(), place->Position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(rig->Position(), place->Position() + offset.position), 0.0f, 1e-4f);
}

TEST(SectionTravelPartTest, TheBossCameraTurnsWithThePlayerAndStepsBack) {
  SectionTravel travel;
  Vorn::TransformDataPR offset;
  offset.position = {0.0f, 1.5f, -2.0f};
  travel.SetCameraDefault(offset);
  const glm::quat facingRight = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  travel.PlacePlayer({5.0f, 0.0f, 0.0f}, facingRight);
  const glm::vec3 walking = travel.CalcCameraTrans(false).position;
  const glm::vec3 boss = travel.CalcCameraTrans(true).position;
  EXPECT_NEAR(glm::distance(walking, glm::vec3(5.0f, 1.5f, -2.0f)), 0.0f, 1e-4f) << "world axes while walking";
  // Turned a quarter to +x: the rig's "behind" is now -x, a little further back.
  const float back = -2.0f + Project::IngameRule::BOSS_CONTROL_CAMERA_OFFSET_Z;
  EXPECT_NEAR(glm::distance(boss, glm::vec3(5.0f + back, 1.5f, 0.0f)), 0.0f, 1e-4f);
}

}  // namespace
