// The obstacle and actor templates a stage places: each builds without a complaint, carries the
// component that gives it its part, and is ready for the stage to initialise.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/Templates.h"
#include "stage/HardPillar.h"
#include "stage/Hostage.h"
#include "stage/ItemArrow.h"
#include "stage/ObstacleBomb.h"
#include "stage/Parachute.h"
#include "stage/ParachuteObstacle.h"
#include "stage/Pedestal.h"
#include "stage/SoftPillar.h"
#include "support/StageActorsFixture.h"

namespace {

// The first test drives a table of templates through one loop; the second feeds the loader a
// template made to be refused. The fixture supplies the world and the frame stepping that both
// rely on.
class ShippedObstaclesTest : public TestSupport::StageActorsFixture {};

template <class T>
bool Has(const Platform::Node* n) {
  // GetComponent gives null when the node has no such component, so this turns the lookup into a
  // plain yes or no. Each instantiation is an ordinary function whose address fits the has field
  // below.
  return n->GetComponent<T>() != nullptr;
}

TEST_F(ShippedObstaclesTest, EveryTemplateBuildsAndInitialisesQuietly) {
  // One row per template: where it is, which component must be on its root, and how that component
  // is started. The fields are plain function pointers, so the lambdas in the table must capture
  // nothing.
  struct Item {
    const char* path;
    bool (*has)(const Platform::Node*);
    void (*initialize)(Platform::Node*);
  };
  // The start calls differ by kind: SoftPillar has none and gets an empty lambda, Parachute is
  // started with three null arguments, and ItemArrow and Hostage also need OnAppear after
  // Initialize. A new template needs a row here to be covered by this test.
  const std::vector<Item> items = {
      {"Ingame/Obstacles/HardPillar_Crates", Has<Project::HardPillar>,
       [](Platform::Node* n) { n->GetComponent<Project::HardPillar>()->Initialize(); }},
      {"Ingame/Obstacles/HardPillar_StoneColumn", Has<Project::HardPillar>,
       [](Platform::Node* n) { n->GetComponent<Project::HardPillar>()->Initialize(); }},
      {"Ingame/Obstacles/SoftPillar_StrawScreen", Has<Project::SoftPillar>, [](Platform::Node*) {}},
      {"Ingame/Obstacles/Pedestal_Rope", Has<Project::Pedestal>,
       [](Platform::Node* n) { n->GetComponent<Project::Pedestal>()->Initialize(); }},
      {"Ingame/Obstacles/Pedestal_Poles", Has<Project::Pedestal>,
       [](Platform::Node* n) { n->GetComponent<Project::Pedestal>()->Initialize(); }},
      {"Ingame/Obstacles/ObstacleBomb_Barrel", Has<Project::ObstacleBomb>,
       [](Platform::Node* n) { n->GetComponent<Project::ObstacleBomb>()->Initialize(); }},
      {"Ingame/Obstacles/ObstacleBomb_Bomb", Has<Project::ObstacleBomb>,
       [](Platform::Node* n) { n->GetComponent<Project::ObstacleBomb>()->Initialize(); }},
      {"Ingame/Obstacles/ParachuteObstacle_Crate", Has<Project::ParachuteObstacle>,
       [](Platform::Node* n) { n->GetComponent<Project::ParachuteObstacle>()->Initialize(); }},
      {"Ingame/Obstacles/ParachuteObstacle_Bomb", Has<Project::ParachuteObstacle>,
       [](Platform::Node* n) { n->GetComponent<Project::ParachuteObstacle>()->Initialize(); }},
      {"Ingame/Actors/Parachute_Enemy", Has<Project::Parachute>,
       [](Platform::Node* n) { n->GetComponent<Project::Parachute>()->Initialize(nullptr, nullptr, nullptr); }},
      {"Ingame/Actors/Parachute_EnemyBox", Has<Project::Parachute>,
       [](Platform::Node* n) { n->GetComponent<Project::Parachute>()->Initialize(nullptr, nullptr, nullptr); }},
      {"Ingame/Actors/ItemArrow", Has<Project::ItemArrow>,
       [](Platform::Node* n) {
         n->GetComponent<Project::ItemArrow>()->Initialize(1);
         n->GetComponent<Project::ItemArrow>()->OnAppear();
       }},
      {"Ingame/Actors/Hostage_001", Has<Project::Hostage>,
       [](Platform::Node* n) {
         n->GetComponent<Project::Hostage>()->Initialize();
         n->GetComponent<Project::Hostage>()->OnAppear();
       }},
      {"Ingame/Actors/Hostage_002", Has<Project::Hostage>,
       [](Platform::Node* n) {
         n->GetComponent<Project::Hostage>()->Initialize();
         n->GetComponent<Project::Hostage>()->OnAppear();
       }},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.path);
    // Opened before the template is built, so complaints made while loading count as well as those
    // from initialising. Each round has its own capture, so one template's warning is not charged
    // to the next.
    Platform::Log::Capture capture;
    Platform::Node* n = Platform::Templates::Instantiate(item.path);
    // A null node ends the whole test, so later templates are then not tried; the other checks in
    // the loop let it go on.
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(item.has(n));
    item.initialize(n);
    // The frames run before the log is counted, so a complaint raised in an early update is caught
    // too.
    RunFrames(3);
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning) + capture.Count(Platform::Log::Level::Error), 0u)
        << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
    // Nothing sets itself off or drops on its own at rest.
    for (auto* bomb : n->GetComponentsInChildren<Project::ObstacleBomb>()) EXPECT_FALSE(bomb->IsAlreadyHit);
    // A template without a pedestal yields an empty list and passes; one that has it must still
    // stand after the three frames.
    for (auto* pedestal : n->GetComponentsInChildren<Project::Pedestal>())
      EXPECT_FALSE(pedestal->IsSupporterDestroyed());
    // The node goes and a frame passes before the next template is built, so the templates are
    // tried one at a time. The log has been counted by now, so messages from the teardown do not
    // matter here.
    Platform::Destroy(n);
    RunFrames(1);
  }
}

TEST_F(ShippedObstaclesTest, AParachuteThatNeverMovesIsRefusedWhenItLoads) {
  // The outer braces after "components" make an array and the inner ones its single object, with
  // the speed set to exactly zero.
  const nlohmann::json bad = {{"name", "Bad"}, {"components", {{{"type", "ParachuteObstacle"}, {"_moveSpeed", 0.0}}}}};
  Platform::Log::Capture capture;
  EXPECT_EQ(Platform::Templates::InstantiateJson(bad, "bad parachute"), nullptr);
  // The error must name the field; a null result alone could also come from some other mistake in
  // the JSON.
  EXPECT_TRUE(capture.Contains(Platform::Log::Level::Error, "_moveSpeed"));
}

}  // namespace
