// The effect pool: loading and caching templates, pools as hard limits, delayed ends, and what
// missing or broken templates and destroyed borrowers do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "presentation/EffectId.h"
#include "support/TempAssets.h"
#include "vorn/effects/EffectManager.h"

namespace {

using Project::EffectId;
using Vorn::EffectManager;

// Continuous emission is off, so the particles come from the single burst. The position differs
// from zero so that a test can tell the template's own position from a default one.
constexpr const char* SPARK = R"({"name": "Spark", "position": [0, 0.5, 0],
  "components": [{"type": "ParticleSystem", "rateOverTime": 0, "bursts": [{"count": 8}], "startLifetime": 0.3}]})";

// Each test starts with an initialized manager that has no pools yet, and a stage node to lend
// effects to.
class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::RegisterParticleComponents();
    Platform::Node* root = Platform::Node::Create("Root");
    Platform::DontDestroyOnLoad(root);
    _manager = Platform::Node::Create("EffectManager", root)->AddComponent<EffectManager>();
    _manager->Initialize();
    _stage = Platform::Node::Create("Stage");
    // Moves the stage off the origin, so world and local positions of its children differ and a
    // mix-up between them shows.
    _stage->SetPosition({0, 0, 10});
    // Templates exist for these three ids alone; any other id has no file unless a test writes
    // one.
    for (int id : {EffectId::CATCH, EffectId::BOSS_DAMAGE_SPARK, EffectId::HIT})
      _assets.Write(Platform::Resources::FormatPath(EffectManager::TEMPLATE_PATH_FORMAT, id), SPARK);
  }
  void Frames(int n) {
    // The tests count 60 frames to the second, so 12 frames are 0.2 s.
    for (int i = 0; i < n; ++i) _engine.RunFrame();
  }
  // An element is back in its pool when its instance still exists, is switched off and hangs under
  // the manager again, not under the borrower.
  static bool Idle(const std::shared_ptr<Vorn::EffectPoolElement>& e, const EffectManager* m) {
    return e->Node() && !e->Node()->ActiveSelf() && e->Node()->Parent() == m->GetNode();
  }

  // Members are destroyed in reverse order, so the engine, declared first, outlives the temporary
  // assets.
  Platform::Engine _engine{Platform::EngineConfig{}};
  TestSupport::TempAssets _assets;
  EffectManager* _manager = nullptr;
  Platform::Node* _stage = nullptr;
};

TEST_F(EffectManagerTest, AFullPoolHandsOutNothingUntilItsFirstElementEnds) {
  EXPECT_EQ(EffectManager::Instance(), _manager);
  _manager->AddToPool(EffectId::BOSS_DAMAGE_SPARK, 4);
  auto first = _manager->PlayPool(EffectId::BOSS_DAMAGE_SPARK, _stage, {1, 2, 3}, 1.0f);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->PoolIndex(), 0);
  EXPECT_EQ(first->EffectId(), EffectId::BOSS_DAMAGE_SPARK);
  EXPECT_EQ(first->Node()->Parent(), _stage);
  EXPECT_TRUE(first->Node()->ActiveInHierarchy());
  // PlayPool takes a world position. With the stage at z = 10, reading {1, 2, 3} as local would
  // put the effect at z = 13.
  EXPECT_NEAR(glm::distance(first->Node()->Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  for (int i = 1; i < 4; ++i) {
    Frames(12);  // 0.2 s apart
    auto e = _manager->PlayPool(EffectId::BOSS_DAMAGE_SPARK, _stage, {0, 0, 0}, 1.0f);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->PoolIndex(), i);
  }
  EXPECT_EQ(_manager->PoolInUseCount(EffectId::BOSS_DAMAGE_SPARK), 4);
  EXPECT_FALSE(_manager->StartPlayPool(EffectId::BOSS_DAMAGE_SPARK, _stage)) << "no growth, no stealing";
  EXPECT_FALSE(_manager->PlayPool(EffectId::BOSS_DAMAGE_SPARK, _stage, {0, 0, 0}, 1.0f));

  // The loop ran 3 x 12 = 36 frames, so this makes 63 frames, or 1.05 s. The second element
  // started at 0.2 s and runs to 1.2 s, so the first is the only one back.
  Frames(27);  // just past one second since the first
  EXPECT_TRUE(Idle(first, _manager));
  auto again = _manager->StartPlayPool(EffectId::BOSS_DAMAGE_SPARK, _stage);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->PoolIndex(), 0) << "the lowest free index comes first";
  EXPECT_EQ(again->Node()->LocalPosition(), first->Node()->LocalPosition()) << "local values are kept";
  EXPECT_FALSE(_manager->StartPlayPool(EffectId::HEADSHOT, _stage)) << "an id without a pool";
}

TEST_F(EffectManagerTest, AddingAPoolTwiceReplacesIt) {
  _manager->AddToPool(EffectId::CATCH, 16);
  auto lent = _manager->StartPlayPool(EffectId::CATCH, _stage);
  _manager->AddToPool(EffectId::CATCH, 16);
  // The replaced pool's nodes are counted after a frame has passed, when their destruction has
  // taken effect. Old and new together would be 32.
  Frames(1);
  EXPECT_EQ(_manager->PoolSize(EffectId::CATCH), 16);
  EXPECT_EQ(_manager->PoolInUseCount(EffectId::CATCH), 0);
  EXPECT_EQ(_manager->GetNode()->ChildCount(), 16u);
  EXPECT_EQ(_stage->ChildCount(), 0u) << "the old pool's lent element went with it";
  for (size_t i = 0; i < _manager->GetNode()->ChildCount(); ++i)
    EXPECT_FALSE(_manager->GetNode()->GetChild(i)->ActiveSelf());
  // The caller's pointer outlives the pool, but its node reads as gone, which is how a borrower
  // can tell.
  EXPECT_FALSE(lent->Node());
  _manager->EndPlayPool(lent);  // an element of the replaced pool is ignored
  _manager->EndPlayPool(lent, 0.5f);
  // 40 frames are about 0.67 s, past the 0.5 s delay, so a late end that wrongly touched the new
  // pool would have run by now.
  Frames(40);
  EXPECT_EQ(_manager->PoolSize(EffectId::CATCH), 16);

  _manager->RemoveFromPool(EffectId::CATCH);
  // Removing a pool that is already gone does nothing.
  _manager->RemoveFromPool(EffectId::CATCH);
  Frames(1);
  EXPECT_EQ(_manager->GetNode()->ChildCount(), 0u);
}

TEST_F(EffectManagerTest, TemplatesAreLoadedOnceAndPlayedWhereAsked) {
  int loads = 0;
  // Counts the loads and passes them on to the default loader, so the cache is tested with real
  // templates.
  _manager->OnLoadTemplate = [&loads](int id) {
    ++loads;
    return EffectManager::DefaultOnLoadTemplate(id);
  };
  Platform::Node* a = _manager->Play(EffectId::HIT, _stage);
  // The position given here is local to the parent and replaces the template's own; without one,
  // as above, the template's is kept.
  Platform::Node* b = _manager->Play(EffectId::HIT, _stage, {4, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a->Parent(), _stage);
  EXPECT_EQ(a->LocalPosition(), glm::vec3(0, 0.5f, 0)) << "the template's own local position";
  EXPECT_EQ(b->LocalPosition(), glm::vec3(4, 0, 0));
  // Both calls return the same object, so the template is shared, not copied.
  EXPECT_EQ(_manager->Preload(EffectId::HIT).get(), _manager->Preload(EffectId::HIT).get());
  EXPECT_EQ(loads, 1);
  // Empties the cache, so the next Play has to load again.
  _manager->UnloadAll();
  _manager->Play(EffectId::HIT, _stage);
  EXPECT_EQ(loads, 2);
}

TEST_F(EffectManagerTest, EndingWithNoDelayEndsAtOnceAndALateEndSparesTheNextUse) {
  _manager->AddToPool(EffectId::CATCH, 2);
  auto e = _manager->StartPlayPool(EffectId::CATCH, _stage);
  _manager->EndPlayPool(e, 0.0f);
  EXPECT_TRUE(Idle(e, _manager)) << "no frame needed";
  _manager->EndPlayPool(e);  // already idle: nothing more happens
  EXPECT_TRUE(Idle(e, _manager));

  auto first = _manager->StartPlayPool(EffectId::CATCH, _stage);
  // Asks for an end in half a second and then ends at once, which leaves the delayed request
  // pending while the element is lent out again.
  _manager->EndPlayPool(first, 0.5f);
  _manager->EndPlayPool(first);
  auto second = _manager->StartPlayPool(EffectId::CATCH, _stage);
  ASSERT_EQ(second, first) << "the same element, handed out again";
  // 36 frames are 0.6 s, so the old request has come due. It has to recognise that the element is
  // in a later use and leave it alone.
  Frames(36);
  EXPECT_FALSE(Idle(second, _manager)) << "the delayed end was for the earlier use";
  // A negative delay ends the element at once, like zero.
  _manager->EndPlayPool(second, -1.0f);
  EXPECT_TRUE(Idle(second, _manager));
}

TEST_F(EffectManagerTest, AnElementDestroyedWithItsBorrowerIsMadeAnew) {
  _manager->AddToPool(EffectId::BOSS_DAMAGE_SPARK, 4);
  Platform::Node* enemy = Platform::Node::Create("Enemy", _stage);
  // Unlike PlayPool, this places the effect relative to its parent. The effect hangs under the
  // enemy and is destroyed with it.
  auto e = _manager->PlayPoolLocal(EffectId::BOSS_DAMAGE_SPARK, enemy, {0, 1, 0}, 1.0f);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Node()->LocalPosition(), glm::vec3(0, 1, 0));
  Platform::Destroy(enemy);
  Frames(1);
  EXPECT_FALSE(e->Node());
  // Starts after the destruction, so the one warning counted below comes from the timed end.
  Platform::Log::Capture capture;
  // With the frame above this makes 61, just past the one-second play time.
  Frames(60);
  EXPECT_TRUE(Idle(e, _manager)) << "the timed end renews the instance";
  EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_EQ(_manager->PoolInUseCount(EffectId::BOSS_DAMAGE_SPARK), 0);
  // All four elements can be lent again, the renewed one included, so losing a borrower does not
  // shrink the pool.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(_manager->StartPlayPool(EffectId::BOSS_DAMAGE_SPARK, _stage));
}

TEST_F(EffectManagerTest, MissingOrBrokenTemplatesWarnOnceAndPlayNothing) {
  // Cut off in the middle, so it is not valid JSON. The next file parses but names an unknown
  // component type, which is logged as an error where the others are warnings.
  _assets.Write("Common/Effects/EF_098/EF_098", R"({"name": "Bad", )");
  _assets.Write("Common/Effects/EF_097/EF_097", R"({"name": "Odd", "components": [{"type": "NoSuchThing"}]})");
  const struct {
    int id;
    Platform::Log::Level level;
    const char* expect;
  } cases[] = {
      {99, Platform::Log::Level::Warning, "'Common/Effects/EF_099/EF_099'"},
      {98, Platform::Log::Level::Warning, "Common/Effects/EF_098/EF_098"},
      {97, Platform::Log::Level::Error, "Common/Effects/EF_097/EF_097"},
  };
  for (const auto& c : cases) {
    // A new capture for each id, so messages from one case are not counted in the next.
    Platform::Log::Capture capture;
    EXPECT_EQ(_manager->Play(c.id, _stage), nullptr) << c.id;
    EXPECT_EQ(_manager->Play(c.id, _stage, {1, 1, 1}), nullptr) << c.id;
    _manager->AddToPool(c.id, 16);
    // A pool whose template can't be made stays at size 0 instead of holding 16 empty elements.
    EXPECT_EQ(_manager->PoolSize(c.id), 0) << c.id;
    EXPECT_FALSE(_manager->StartPlayPool(c.id, _stage));
    EXPECT_FALSE(_manager->PlayPool(c.id, _stage, {0, 0, 0}, 1.0f));
    // Five calls touched the id and one message came out, so the failure is remembered and not
    // reported again.
    ASSERT_EQ(capture.Entries().size(), 1u) << c.id << ": one message, not one per instance";
    EXPECT_EQ(capture.Entries()[0].level, c.level);
    EXPECT_NE(capture.Entries()[0].text.find(c.expect), std::string::npos) << capture.Entries()[0].text;
  }
  EXPECT_EQ(_manager->Preload(99), nullptr);
  EXPECT_EQ(_stage->ChildCount(), 0u);
}

TEST_F(EffectManagerTest, DestroyingTheManagerTakesItsInstancesAndItsInstance) {
  _manager->AddToPool(EffectId::CATCH, 3);
  // This element hangs under the stage, so destroying the manager's node does not reach it as a
  // child; the manager has to take it along itself.
  auto lent = _manager->StartPlayPool(EffectId::CATCH, _stage);
  Platform::Destroy(_manager->GetNode());
  Frames(2);
  // The static instance is cleared too, so later callers get null and not a dangling pointer.
  EXPECT_EQ(EffectManager::Instance(), nullptr);
  EXPECT_FALSE(lent->Node());
  EXPECT_EQ(_stage->ChildCount(), 0u);
}

}  // namespace
