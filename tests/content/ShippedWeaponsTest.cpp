// The weapon templates the game ships: one for every weapon id, one for every arrow of the arrow
// table and the bow; each builds without a word of complaint into the kind the game expects, with a
// look, a trail, a catch collider a finger's ray can find and a shoot collider about its size.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "support/GameFixture.h"
#include "weapons/Bow.h"
#include "weapons/ExplosionWeapon.h"
#include "weapons/LinearShootWeapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace {

using Project::WeaponBase;
using Project::WeaponFactory;
using Project::WeaponId;

class ShippedWeaponsTest : public TestSupport::GameFixture {};

// The ids in the first column of the arrow table.
std::vector<int> ArrowSkinIds() {
  std::vector<int> ids;
  // Read as raw text and not through the table's loader, so the list of skins does not rest on the
  // loader's parsing.
  const auto text = Platform::Resources::LoadText("Common/Data/ArrowData/ArrowData", "csv");
  // An empty list does not pass unseen: the test expects exactly 10 skins.
  if (!text) return ids;
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);  // the header
  // Takes the text before the first comma, so a row starting "7," gives 7; a line without a comma
  // is taken whole. A first cell that is not a number makes stoi throw.
  while (std::getline(lines, line))
    if (!line.empty()) ids.push_back(std::stoi(line.substr(0, line.find(','))));
  return ids;
}

// The ASSERT checks return from this function only, not from the test that called it, so a caller
// must check for null itself before using the weapon.
void CheckWeapon(WeaponBase* weapon, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_NE(weapon, nullptr);
  EXPECT_GE(weapon->Damage(), 1);
  std::vector<Platform::MeshRenderer*> renderers;
  weapon->GetNode()->GetComponentsInChildren(renderers, true);
  EXPECT_FALSE(renderers.empty()) << "a look";
  EXPECT_NE(weapon->Particle(), nullptr) << "a trail";
  EXPECT_NE(weapon->RotationVelocity(), glm::vec3(0.0f)) << "a spin";
  // Both colliders must exist before the lines below dereference them.
  ASSERT_NE(weapon->CatchCollider(), nullptr);
  ASSERT_NE(weapon->ShootCollider(), nullptr);
  EXPECT_TRUE(weapon->CatchCollider()->IsTrigger());
  EXPECT_TRUE(weapon->ShootCollider()->IsTrigger());
  const glm::vec3 catchSize = weapon->CatchCollider()->GetBounds().Size();
  // The thinnest side decides: 2.0 by 1.0 by 0.5 would fail although it is large in two
  // directions.
  EXPECT_GE(glm::min(catchSize.x, glm::min(catchSize.y, catchSize.z)), 0.8f) << "a catch collider a ray finds";
  const glm::vec3 shootSize = weapon->ShootColliderBounds().Size();
  // Here the longest side decides, and it must lie between 0.3 and 2.1; a thin but long collider
  // passes.
  EXPECT_GE(glm::max(shootSize.x, glm::max(shootSize.y, shootSize.z)), 0.3f);
  EXPECT_LE(glm::max(shootSize.x, glm::max(shootSize.y, shootSize.z)), 2.1f);
}

TEST_F(ShippedWeaponsTest, EveryWeaponAndArrowTemplateBuildsIntoItsKind) {
  // Spans the whole test, so the final count covers each weapon, arrow and bow built below.
  Platform::Log::Capture log;
  for (int id : WeaponId::ALL) {
    // This id has one template per skin, so it is left to the second loop, which takes the skins
    // from the arrow table.
    if (id == WeaponId::ARROW_AND_BOW) continue;
    WeaponBase* weapon = WeaponFactory::CreateWeapon(id, 1, nullptr, nullptr);
    CheckWeapon(weapon, WeaponFactory::TemplatePath(id, 1));
    // CheckWeapon has already reported the null; skipping on lets the remaining ids still be
    // tried.
    if (!weapon) continue;
    const bool explosive = id == WeaponId::DYNAMITE || id == WeaponId::DYNAMITES || id == WeaponId::BOMB;
    if (explosive) {
      // The cast gives null when the weapon was built as another kind, which tells a wrong class
      // from a wrong radius.
      auto* bomb = dynamic_cast<Project::ExplosionWeapon*>(weapon);
      ASSERT_NE(bomb, nullptr) << id;
      EXPECT_GT(bomb->ExplosionRadius(), 1.0f);
    } else {
      EXPECT_NE(dynamic_cast<Project::LinearShootWeapon*>(weapon), nullptr) << id;
      EXPECT_NE(weapon->BlowOffCollider(), nullptr) << id << " can be shot down";
    }
    // Checked for both branches: the spear must penetrate, and no other id in this loop may.
    EXPECT_EQ(weapon->IsPenetration(), id == WeaponId::SPEAR) << id;
  }
  const std::vector<int> skins = ArrowSkinIds();
  EXPECT_EQ(skins.size(), 10u);
  for (int skin : skins) {
    WeaponBase* arrow = WeaponFactory::CreateWeapon(WeaponId::ARROW_AND_BOW, skin, nullptr, nullptr);
    CheckWeapon(arrow, WeaponFactory::TemplatePath(WeaponId::ARROW_AND_BOW, skin));
    EXPECT_NE(dynamic_cast<Project::LinearShootWeapon*>(arrow), nullptr);
  }
  // The bow has its own factory call but must meet the same demands as a thrown weapon, spin and
  // trail included.
  CheckWeapon(WeaponFactory::CreateBow(nullptr, nullptr), "bow");
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning) + log.Count(Platform::Log::Level::Error), 0u);
  // Stricter than the count above: an entry of any level fails the test, and its text is shown.
  for (const auto& e : log.Entries()) ADD_FAILURE() << e.text;
}

}  // namespace
