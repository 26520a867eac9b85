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
#include "vorn/effects/EffectManager.h"
#include "support/TempAssets.h"

namespace {

using Project::EffectId;
using Vorn::EffectManager;

constexpr const char* SPARK = R"({"name": "Spark", "position": [0, 0.5, 0],
  "components": [{"type": "ParticleSystem", "rateOverTime": 0, "bursts": [{"count": 8}], "startLifetime": 0.3}]})";

class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::RegisterParticleComponents();
    Platform::Node* root = Platform::Node::Create("Root");
    Platform::DontDestroyOnLoad(root);
    manager = Platform::Node::Create("EffectManager", root)->AddComponent<EffectManager>();
    manager->Initialize();
    stage = Platform::Node::Create("Stage");
    stage->SetPosition({0, 0, 10});
    for (int id : {EffectId::CATCH, EffectId::BOSS_DAMAGE_SPARK, EffectId::HIT})
      assets.Write(Platform::Resources::FormatPath(EffectManager::TEMPLATE_PATH_FORMAT, id), SPARK);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  static bool Idle(const std::shared_ptr<Vorn::EffectPoolElement>& e, const EffectManager* m) {
    return e->Node() && !e->Node()->ActiveSelf() && e->Node()->Parent() == m->GetNode();
  }

  Platform::Engine engine{Platform::EngineConfig{}};
  TestSupport::TempAssets assets;
  EffectManager* manager = nullptr;
  Platform::Node* stage = nullptr;
};

TEST_F(EffectManagerTest, AFullPoolHandsOutNothingUntilItsFirstElementEnds) {
  EXPECT_EQ(EffectManager::Instance(), manager);
  manager->AddToPool(EffectId::BOSS_DAMAGE_SPARK, 4);
  auto first = manager->PlayPool(EffectId::BOSS_DAMAGE_SPARK, stage, {1, 2, 3}, 1.0f);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->PoolIndex(), 0);
  EXPECT_EQ(first->EffectId(), EffectId::BOSS_DAMAGE_SPARK);
  EXPECT_EQ(first->Node()->Parent(), stage);
  EXPECT_TRUE(first->Node()->ActiveInHierarchy());
  EXPECT_NEAR(glm::distance(first->Node()->Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  for (int i = 1; i < 4; ++i) {
    Frames(12);  // 0.2 s apart
    auto e = manager->PlayPool(EffectId::BOSS_DAMAGE_SPARK, stage, {0, 0, 0}, 1.0f);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->PoolIndex(), i);
  }
  EXPECT_EQ(manager->PoolInUseCount(EffectId::BOSS_DAMAGE_SPARK), 4);
  EXPECT_FALSE(manager->StartPlayPool(EffectId::BOSS_DAMAGE_SPARK, stage)) << "no growth, no stealing";
  EXPECT_FALSE(manager->PlayPool(EffectId::BOSS_DAMAGE_SPARK, stage, {0, 0, 0}, 1.0f));

  Frames(27);  // just past one second since the first
  EXPECT_TRUE(Idle(first, manager));
  auto again = manager->StartPlayPool(EffectId::BOSS_DAMAGE_SPARK, stage);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->PoolIndex(), 0) << "the lowest free index comes first";
  EXPECT_EQ(again->Node()->LocalPosition(), first->Node()->LocalPosition()) << "local values are kept";
  EXPECT_FALSE(manager->StartPlayPool(EffectId::HEADSHOT, stage)) << "an id without a pool";
}

TEST_F(EffectManagerTest, AddingAPoolTwiceReplacesIt) {
  manager->AddToPool(EffectId::CATCH, 16);
  auto lent = manager->StartPlayPool(EffectId::CATCH, stage);
  manager->AddToPool(EffectId::CATCH, 16);
  Frames(1);
  EXPECT_EQ(manager->PoolSize(EffectId::CATCH), 16);
  EXPECT_EQ(manager->PoolInUseCount(EffectId::CATCH), 0);
  EXPECT_EQ(manager->GetNode()->ChildCount(), 16u);
  EXPECT_EQ(stage->ChildCount(), 0u) << "the old pool's lent element went with it";
  for (size_t i = 0; i < manager->GetNode()->ChildCount(); ++i)
    EXPECT_FALSE(manager->GetNode()->GetChild(i)->ActiveSelf());
  EXPECT_FALSE(lent->Node());
  manager->EndPlayPool(lent);  // an element of the replaced pool is ignored
  manager->EndPlayPool(lent, 0.5f);
  Frames(40);
  EXPECT_EQ(manager->PoolSize(EffectId::CATCH), 16);

  manager->RemoveFromPool(EffectId::CATCH);
  manager->RemoveFromPool(EffectId::CATCH);
  Frames(1);
  EXPECT_EQ(manager->GetNode()->ChildCount(), 0u);
}

TEST_F(EffectManagerTest, TemplatesAreLoadedOnceAndPlayedWhereAsked) {
  int loads = 0;
  manager->OnLoadTemplate = [&loads](int id) {
    ++loads;
    return EffectManager::DefaultOnLoadTemplate(id);
  };
  Platform::Node* a = manager->Play(EffectId::HIT, stage);
  Platform::Node* b = manager->Play(EffectId::HIT, stage, {4, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a->Parent(), stage);
  EXPECT_EQ(a->LocalPosition(), glm::vec3(0, 0.5f, 0)) << "the template's own local position";
  EXPECT_EQ(b->LocalPosition(), glm::vec3(4, 0, 0));
  EXPECT_EQ(manager->Preload(EffectId::HIT).get(), manager->Preload(EffectId::HIT).get());
  EXPECT_EQ(loads, 1);
  manager->UnloadAll();
  manager->Play(EffectId::HIT, stage);
  EXPECT_EQ(loads, 2);
}

TEST_F(EffectManagerTest, EndingWithNoDelayEndsAtOnceAndALateEndSparesTheNextUse) {
  manager->AddToPool(EffectId::CATCH, 2);
  auto e = manager->StartPlayPool(EffectId::CATCH, stage);
  manager->EndPlayPool(e, 0.0f);
  EXPECT_TRUE(Idle(e, manager)) << "no frame needed";
  manager->EndPlayPool(e);  // already idle: nothing more happens
  EXPECT_TRUE(Idle(e, manager));

  auto first = manager->StartPlayPool(EffectId::CATCH, stage);
  manager->EndPlayPool(first, 0.5f);
  manager->EndPlayPool(first);
  auto second = manager->StartPlayPool(EffectId::CATCH, stage);
  ASSERT_EQ(second, first) << "the same element, handed out again";
  Frames(36);
  EXPECT_FALSE(Idle(second, manager)) << "the delayed end was for the earlier use";
  manager->EndPlayPool(second, -1.0f);
  EXPECT_TRUE(Idle(second, manager));
}

TEST_F(EffectManagerTest, AnElementDestroyedWithItsBorrowerIsMadeAnew) {
  manager->AddToPool(EffectId::BOSS_DAMAGE_SPARK, 4);
  Platform::Node* enemy = Platform::Node::Create("Enemy", stage);
  auto e = manager->PlayPoolLocal(EffectId::BOSS_DAMAGE_SPARK, enemy, {0, 1, 0}, 1.0f);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Node()->LocalPosition(), glm::vec3(0, 1, 0));
  Platform::Destroy(enemy);
  Frames(1);
  EXPECT_FALSE(e->Node());
  Platform::Log::Capture capture;
  Frames(60);
  EXPECT_TRUE(Idle(e, manager)) << "the timed end renews the instance";
  EXPECT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_EQ(manager->PoolInUseCount(EffectId::BOSS_DAMAGE_SPARK), 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(manager->StartPlayPool(EffectId::BOSS_DAMAGE_SPARK, stage));
}

TEST_F(EffectManagerTest, MissingOrBrokenTemplatesWarnOnceAndPlayNothing) {
  assets.Write("Common/Effects/EF_098/EF_098", R"({"name": "Bad", )");
  assets.Write("Common/Effects/EF_097/EF_097", R"({"name": "Odd", "components": [{"type": "NoSuchThing"}]})");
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
    Platform::Log::Capture capture;
    EXPECT_EQ(manager->Play(c.id, stage), nullptr) << c.id;
    EXPECT_EQ(manager->Play(c.id, stage, {1, 1, 1}), nullptr) << c.id;
    manager->AddToPool(c.id, 16);
    EXPECT_EQ(manager->PoolSize(c.id), 0) << c.id;
    EXPECT_FALSE(manager->StartPlayPool(c.id, stage));
    EXPECT_FALSE(manager->PlayPool(c.id, stage, {0, 0, 0}, 1.0f));
    ASSERT_EQ(capture.Entries().size(), 1u) << c.id << ": one message, not one per instance";
    EXPECT_EQ(capture.Entries()[0].level, c.level);
    EXPECT_NE(capture.Entries()[0].text.find(c.expect), std::string::npos) << capture.Entries()[0].text;
  }
  EXPECT_EQ(manager->Preload(99), nullptr);
  EXPECT_EQ(stage->ChildCount(), 0u);
}

TEST_F(EffectManagerTest, DestroyingTheManagerTakesItsInstancesAndItsInstance) {
  manager->AddToPool(EffectId::CATCH, 3);
  auto lent = manager->StartPlayPool(EffectId::CATCH, stage);
  Platform::Destroy(manager->GetNode());
  Frames(2);
  EXPECT_EQ(EffectManager::Instance(), nullptr);
  EXPECT_FALSE(lent->Node());
  EXPECT_EQ(stage->ChildCount(), 0u);
}

}  // namespace
