/*
 * Builds a grid of stands from a fixed table and keeps replaying one effect on each. Start creates
 * the stands, fills the pools and launches one routine per entry; each routine waits, then calls
 * PlayOnce, which picks the way to play from the entry's mode. One index links the table row, the
 * stand and the routine, so _stands must keep the table's order. The template fields take effect
 * in Start, so they have to be read before it.
 */
#include "presentation/EffectShowcase.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/templates/FieldReader.h"
#include "presentation/EffectId.h"
#include "vorn/effects/EffectManager.h"

namespace Project {
namespace {
using Project::EffectId;
using Vorn::EffectManager;
}  // namespace

const std::vector<EffectShowcase::Entry>& EffectShowcase::Entries() {
  // Row order sets both the grid place and the start delay. BOSS_DAMAGE_SPARK is the one looping
  // entry whose interval is shorter than its duration: with 1 s every 0.45 s up to three overlap,
  // which its pool of 4 covers.
  static const std::vector<Entry> entries = {
      {EffectId::HIT, "HIT", Mode::Play, 1.0f, 1.4f, 0, false},
      {EffectId::CATCH, "CATCH", Mode::Pool, 0.5f, 0.9f, 16, false},
      {EffectId::EXPLOSION, "EXPLOSION", Mode::Play, 2.0f, 2.4f, 0, false},
      {EffectId::DESTROY_SOFT_OBJ, "DESTROY_SOFT_OBJ", Mode::Pool, 1.0f, 1.5f, 16, false},
      {EffectId::ENEMY_DAMAGE, "ENEMY_DAMAGE", Mode::Pool, 1.0f, 1.2f, 16, false},
      {EffectId::HEADSHOT, "HEADSHOT", Mode::Pool, 0.5f, 1.0f, 5, false},
      {EffectId::HOSTAGE_CRY, "HOSTAGE_CRY", Mode::Keep, 0.0f, 0.0f, 0, false},
      {EffectId::HOSTAGE_HAPPY, "HOSTAGE_HAPPY", Mode::Keep, 0.0f, 0.0f, 0, false},
      {EffectId::BOSS_DAMAGE_SPARK, "BOSS_DAMAGE_SPARK", Mode::Pool, 1.0f, 0.45f, 4, false},
      {EffectId::PARACHUTE_DESTROY, "PARACHUTE_DESTROY", Mode::Play, 1.0f, 1.6f, 0, false},
      {EffectId::CAKE, "CAKE", Mode::Keep, 0.0f, 0.0f, 0, true},
  };
  return entries;
}

void EffectShowcase::ReadFields(Platform::FieldReader& fields) {
  fields.Read("columns", _columns);
  // The bad value is reported but kept; StandPosition raises it to 1 before dividing by it.
  if (_columns < 1) fields.Error("columns", "must be at least 1");
  fields.Read("spacing", _spacing);
  fields.Read("pedestals", _pedestals);
}

// Fills rows from the left and top, centred on the node. With 11 entries, 3 columns and the
// default spacing there are (11 + 2) / 3 = 4 rows, so index 0 lands at (-2, 3.3) and index 4 at
// (0, 1.1). A partly filled last row is not centred by itself.
glm::vec3 EffectShowcase::StandPosition(size_t index) const {
  const size_t count = Entries().size();
  const size_t columns = static_cast<size_t>(std::max(1, _columns));
  const size_t rows = (count + columns - 1) / columns;
  const float col = static_cast<float>(index % columns);
  const float row = static_cast<float>(index / columns);
  const float x = (col - 0.5f * static_cast<float>(columns - 1)) * _spacing.x;
  const float y = (0.5f * static_cast<float>(rows - 1) - row) * _spacing.y;
  return {x, y, 0.0f};
}

// Gives null for an index that has no stand yet, as before Start.
Platform::Node* EffectShowcase::Stand(size_t index) const {
  return index < _stands.size() ? _stands[index].Get() : nullptr;
}

void EffectShowcase::Start() {
  EffectManager* manager = EffectManager::Instance();
  if (!manager) {
    Platform::Log::Warning("EffectShowcase: no EffectManager is running; nothing to show.");
    return;
  }
  const auto& entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    Platform::Node* stand = Platform::Node::Create(std::string("Stand_") + entries[i].label, GetNode());
    stand->SetLocalPosition(StandPosition(i));
    if (_pedestals) {
      Platform::Node* base = Platform::Node::Create("Pedestal", stand);
      // A grounded effect has the disc just beneath its origin, while the others float 0.7 above
      // theirs.
      base->SetLocalPosition({0.0f, entries[i].grounded ? -0.05f : -0.7f, 0.0f});
      base->SetLocalScale({1.1f, 0.05f, 1.1f});
      auto* r = base->AddComponent<Platform::MeshRenderer>();
      r->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Cylinder));
      auto material = std::make_shared<Platform::Material>("Pedestal");
      material->SetColor(Platform::Material::COLOR, {0.26f, 0.28f, 0.36f, 1.0f});
      r->SetSharedMaterial(material);
    }
    // Stored before the routine starts, because PlayOnce finds the stand through this list.
    _stands.emplace_back(stand);
    if (entries[i].mode == Mode::Pool) manager->AddToPool(entries[i].effectId, entries[i].poolSize);
    StartRoutine(CoReplay(i));
  }
}

void EffectShowcase::PlayOnce(size_t index) {
  EffectManager* manager = EffectManager::Instance();
  Platform::Node* stand = Stand(index);
  if (!manager || !stand) return;
  const Entry& e = Entries()[index];
  // Counted once the manager and stand are known to exist, whether or not the manager then returns
  // an effect node.
  ++_plays;
  switch (e.mode) {
    case Mode::Play:
    case Mode::Keep:
      // Only Play mode schedules removal; a Keep effect stays after its single play.
      if (Platform::Node* fx = manager->Play(e.effectId, stand); fx && e.mode == Mode::Play)
        Platform::Destroy(fx, e.duration);
      break;
    case Mode::Pool: manager->PlayPool(e.effectId, stand, stand->Position(), e.duration); break;
  }
}

Platform::Routine EffectShowcase::CoReplay(size_t index) {
  // Holding a reference across the waits works because the table is a function-local static that
  // outlives the routine.
  const Entry& e = Entries()[index];
  // Staggered, so the stands do not all go off on the same frame.
  co_await Platform::WaitSeconds(0.1f * static_cast<float>(index));
  PlayOnce(index);
  // Keep entries must leave here: their interval is 0, so the loop below would pile up effects.
  if (e.mode == Mode::Keep) co_return;
  while (true) {
    co_await Platform::WaitSeconds(e.interval);
    PlayOnce(index);
  }
}

}  // namespace Project
