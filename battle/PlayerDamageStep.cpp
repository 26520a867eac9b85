/*
 * Turns enemy weapons whose flight time has run out into lost hit points. Collect gathers a
 * section's weapons and moves the arrived ones to the front, Arrived exposes them as a view into
 * the same buffer, and ApplyArrivedWeapons charges for them. The view holds raw pointers, so it
 * must be used before Clear or the next Collect.
 */
#include "battle/PlayerDamageStep.h"

#include <algorithm>

#include "meta/IngameView.h"
#include "platform/device/Log.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Enemy.h"
#include "stage/IBattleStage.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

using Vorn::Extensions::Vibrations::Vibration;

int CountInFlight(const IBattleStage& stage, int sectionId) {
  int inFlight = 0;
  for (const auto& ref : stage.AllEnemies()) {
    const Enemy* e = ref.Get();
    if (!e || e->SectionId() != sectionId) continue;
    for (const auto& shot : e->ShotWeapons())
      if (const WeaponBase* w = shot.Get(); w && w->ShootState() == WeaponBase::ShootStateType::ShotFromEnemy)
        ++inFlight;
  }
  return inFlight;
}

}  // namespace

int ArrivedWeaponQuery::Collect(const IBattleStage& stage, int sectionId, int& total) {
  total = 0;
  if (_weapons.empty()) return 0;
  total = stage.GetEnemyShootWeaponsNonAlloc(sectionId, _weapons);
  _filled = total;
  if (total == static_cast<int>(_weapons.size()) && !_overflowWarned) {
    // The buffer is full: count what is really in the air. The weapons beyond it are looked at once
    // the ones in front have arrived or been caught.
    if (const int inFlight = CountInFlight(stage, sectionId); inFlight > total) {
      // Set once and not reset here, so a lasting overflow does not log every frame.
      _overflowWarned = true;
      Platform::Log::Warningf(
          "Section {}: {} enemy weapons are in flight, more than the {} looked at in one frame; the rest wait "
          "for a later frame",
          sectionId, inFlight, total);
    }
  }
  int arrived = 0;
  // Compacts in place: arrived never exceeds i, so no unread entry is overwritten. With weapons 1
  // and 3 of 0 to 3 arrived, slots 0 and 1 receive them and 2 is returned; slots from the count on
  // keep old entries and mean nothing.
  for (int i = 0; i < total; ++i) {
    WeaponBase* w = _weapons[static_cast<size_t>(i)];
    if (w && w->TimeLeftToPlayer() <= 0.0f) _weapons[static_cast<size_t>(arrived++)] = w;
  }
  return arrived;
}

std::span<WeaponBase* const> ArrivedWeaponQuery::Arrived(int count) const {
  const auto n = static_cast<size_t>(std::clamp(count, 0, _filled));
  return std::span<WeaponBase* const>(_weapons.data(), n);
}

void ArrivedWeaponQuery::Clear() {
  std::fill_n(_weapons.begin(), _filled, nullptr);
  _filled = 0;
}

// With hp 2 and three arrivals, the first is destroyed, the second gives hits 2 and fatal, and the
// third is neither charged nor destroyed.
PlayerDamage ApplyArrivedWeapons(IBattleStage* stage, int sectionId, std::span<WeaponBase* const> arrived, int& hp,
                                 int& waitWeaponCatchCount) {
  PlayerDamage damage;
  for (WeaponBase* weapon : arrived) {
    hp -= 1;
    waitWeaponCatchCount -= 1;
    ++damage.hits;
    if (hp <= 0) {
      damage.fatal = true;
      return damage;
    }
    if (stage) DestroyArrivedWeapon(*stage, sectionId, weapon);
  }
  return damage;
}

// Searches for the thrower because the stage's destroy call needs its group id; a weapon found in
// no list is left alone.
void DestroyArrivedWeapon(IBattleStage& stage, int sectionId, WeaponBase* weapon) {
  for (const auto& ref : stage.AllEnemies()) {
    const Enemy* e = ref.Get();
    if (!e || e->SectionId() != sectionId) continue;
    for (const auto& shot : e->ShotWeapons())
      if (shot.Get() == weapon) {
        stage.DestroyEnemyShootWeapon(sectionId, e->GroupId(), weapon);
        return;
      }
  }
}

void PlayPlayerDamageFeedback(IngameView* view, bool showHpView, int hp, int maxHp) {
  if (view) view->PlayDamageEffect(showHpView, hp, maxHp);
  VibrationManager::Instance().Vibrate(Vibration::Type::Short);
  SoundManager::Instance().PlaySe(SoundId::PlayerDamage);
}

}  // namespace Project
