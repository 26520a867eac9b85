/*
 * Folds the state of a running game into one FNV-1a hash. HashGameState creates a StateHasher and
 * feeds it the clocks, random state, scenes, input, primary scene and play data in a fixed order.
 * The helpers break each part down into Int, Bool, Real and Text, and those end in Bytes, the one
 * place where the running value changes. The hash depends on order, so adding, dropping or moving
 * a field makes it differ from hashes recorded before.
 */
#include "app/GameStateHash.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "battle/IngameScene.h"
#include "data/PlayDataSchema.h"
#include "frame/SceneManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "vorn/touch/TouchUtility.h"

namespace App {
namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ull;
// Stand-ins for values that do not round to a number.
constexpr int64_t NOT_A_NUMBER = INT64_MIN;
constexpr int64_t BEYOND_BELOW = INT64_MIN + 1;
constexpr int64_t BEYOND_ABOVE = INT64_MAX;

// Counts steps of QUANTUM: 1.2344 becomes 1234, and -0.0004 becomes 0, the same as 0.0004. The
// range test comes before llround, whose result is unspecified for a value that does not fit.
int64_t Quantise(double v) {
  if (std::isnan(v)) return NOT_A_NUMBER;
  const double scaled = v / StateHasher::QUANTUM;
  if (!(std::abs(scaled) < 9.0e18)) return v < 0 ? BEYOND_BELOW : BEYOND_ABOVE;
  return std::llround(scaled);
}

// A missing scene still adds text, so that it differs from adding nothing. The root count marks
// where the list of trees ends.
void HashScene(StateHasher& h, const Platform::Scene* scene) {
  if (!scene) {
    h.Text("(no scene)");
    return;
  }
  h.Text(scene->Name());
  h.Bool(scene->IsLoaded());
  h.Int(static_cast<int64_t>(scene->RootCount()));
  for (size_t i = 0; i < scene->RootCount(); ++i) h.Tree(*scene->GetRoot(i));
}

void HashInput(StateHasher& h) {
  const int count = Platform::Input::TouchCount();
  h.Int(count);
  for (int i = 0; i < count; ++i) {
    const Platform::Touch t = Platform::Input::GetTouch(i);
    h.Int(t.fingerId);
    h.Int(static_cast<int>(t.phase));
    h.Real(t.position.x);
    h.Real(t.position.y);
  }
  h.Bool(Platform::Input::GetMouseButton(0));
  if (const auto& touch = Vorn::TouchUtility::Instance()) {
    h.Int(static_cast<int>(touch->GetTouchState(0)));
    const glm::vec3 p = touch->GetTouchPosition(0);
    h.Real(p.x);
    h.Real(p.y);
  } else {
    h.Text("(no touch reader)");
  }
}

// Of the battle logic only its presence counts here, not its inner state.
void HashIngame(StateHasher& h, const Project::IngameScene& s) {
  h.Int(static_cast<int>(s.GetState()));
  h.Int(static_cast<int>(s.GetPlayingPhase()));
  h.Bool(s.IsLoadFinished());
  h.Int(s.CurrentSectionId());
  h.Int(s.CurrentGroupId());
  h.Bool(s.CurrentSectionContainsBoss());
  h.Int(s.PlayerHp());
  h.Int(s.PlayerMaxHp());
  h.Real(s.LocalTimeScale());
  const Project::EnemyBattleData& e = s.GetEnemyBattleData();
  h.Int(e.enemyCount);
  h.Int(e.waitWeaponThrowCount);
  h.Int(e.waitWeaponCatchCount);
  h.Int(e.weaponCatchFinishedCount);
  h.Int(e.waitWeaponHitCount);
  h.Real(e.finishWaitTimer);
  h.Bool(s.GetBattleLogic() != nullptr);
}

// The length goes first, so [1] then [2, 3] differs from [1, 2] then [3].
void HashIds(StateHasher& h, const std::vector<int>& ids) {
  h.Int(static_cast<int64_t>(ids.size()));
  for (int id : ids) h.Int(id);
}

void HashPlayData(StateHasher& h, const Project::CommonData& d) {
  // Every saved field, in save order: what the save would keep is what a replay compares.
  Project::ForEachPlayDataField(d, [&h](const Project::PlayDataField&, const auto& member) {
    using T = std::decay_t<decltype(member)>;
    // The branch is chosen at compile time from the field's type. The last one takes any remaining
    // type as a list of items with ItemId, ItemType and ViewCount, so a new kind of field, say a
    // float, stops the build there until it gets a branch.
    if constexpr (std::is_same_v<T, bool>) {
      h.Bool(member);
    } else if constexpr (std::is_same_v<T, int>) {
      h.Int(member);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
      HashIds(h, member);
    } else {
      h.Int(static_cast<int64_t>(member.size()));
      for (const auto& v : member) {
        h.Int(v.ItemId);
        h.Int(v.ItemType);
        h.Int(v.ViewCount);
      }
    }
  });
}

}  // namespace

// Xor first, then multiply, as FNV-1a requires; the unsigned product wraps modulo 2^64. A size of
// 0 leaves the hash unchanged, so callers must add a length or a marker for something empty.
void StateHasher::Bytes(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    _hash ^= p[i];
    _hash *= FNV_PRIME;
  }
}

void StateHasher::Int(int64_t value) {
  // Shifting the unsigned form gives the same bytes on any machine: 258 becomes 2, 1 and six
  // zeros, -1 becomes eight bytes of 255.
  const auto u = static_cast<uint64_t>(value);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
  Bytes(bytes, sizeof bytes);
}

void StateHasher::Text(std::string_view text) {
  Int(static_cast<int64_t>(text.size()));  // so that "ab"+"c" and "a"+"bc" differ
  Bytes(text.data(), text.size());
}

void StateHasher::Real(double value) { Int(Quantise(value)); }

// Goes depth first, a node before its children and siblings in their stored order, so reordering
// siblings that differ changes the hash.
void StateHasher::Tree(const Platform::Node& node) {
  Text(node.Name());
  Int(node.Layer());
  Bool(node.ActiveSelf());
  const glm::vec3& p = node.LocalPosition();
  const glm::vec3& s = node.LocalScale();
  const glm::quat& q = node.LocalRotation();
  for (int i = 0; i < 3; ++i) Real(p[i]);
  // q and -q are one rotation: the sign is fixed on the rounded values, so that float noise around
  // zero cannot flip it.
  int64_t r[4] = {Quantise(q.w), Quantise(q.x), Quantise(q.y), Quantise(q.z)};
  // The first nonzero part is made positive: {0, -707, 0, 707} becomes {0, 707, 0, -707}, and the
  // opposite quaternion already has that form, so both hash alike. The break follows because that
  // first part alone decides.
  for (int64_t v : r)
    if (v != 0) {
      if (v < 0)
        for (int64_t& w : r) w = -w;
      break;
    }
  for (int64_t v : r) Int(v);
  for (int i = 0; i < 3; ++i) Real(s[i]);
  Int(static_cast<int64_t>(node.ComponentCount()));
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    const Platform::Component& c = *node.GetComponentAt(i);
    // Not every type has a registry name (scene controllers, engine services); the ABI's type name
    // is the same for both compilers of this platform.
    Text(typeid(c).name());
    Bool(c.Enabled());
  }
  Int(static_cast<int64_t>(node.ChildCount()));
  for (size_t i = 0; i < node.ChildCount(); ++i) Tree(*node.GetChild(i));
}

uint64_t HashGameState(Platform::Engine& engine) {
  StateHasher h;
  h.Int(engine.FramesRun());
  h.Int(Platform::Time::FrameCount());
  h.Real(Platform::Time::TimeSinceStart());
  h.Real(Platform::Time::UnscaledTimeSinceStart());
  for (uint32_t word : Platform::Random::GetState()) h.Int(word);

  Platform::World& world = engine.GetWorld();
  const Platform::Scene* active = world.ActiveScene();
  h.Text(active ? active->Name() : "(none)");
  h.Int(static_cast<int64_t>(world.SceneCount()));
  for (size_t i = 0; i < world.SceneCount(); ++i) HashScene(h, world.GetSceneAt(i));
  HashScene(h, world.PersistentScene());

  HashInput(h);

  auto* manager = Vorn::SceneManagement::SceneManager::Instance();
  const auto* primary = manager ? manager->CurrentPrimaryScene() : nullptr;
  h.Text(primary && primary->GetNode() ? primary->GetNode()->Name() : "(no primary scene)");
  // dynamic_cast turns a null primary into null, so the battle state is skipped both without a
  // primary scene and with one of another kind.
  if (const auto* ingame = dynamic_cast<const Project::IngameScene*>(primary)) HashIngame(h, *ingame);
  const Project::SceneManager* game = Project::SceneManager::Instance();
  if (game && game->CommonData)
    HashPlayData(h, *game->CommonData);
  else
    h.Text("(no play data)");
  return h.Value();
}

}  // namespace App
