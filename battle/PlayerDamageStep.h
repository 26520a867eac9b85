#pragma once
// Enemy weapons reaching the player, shared by every battle. Arrival is by flight time, not by
// contact: a weapon has arrived once it has flown the time its distance and speed gave it. Each one
// costs a hit point; the one that takes the last is left where it is (the failure shows it), the
// others are destroyed, whoever threw them.
#include <cstddef>
#include <span>
#include <vector>

namespace Project {

class IBattleStage;
class IngameView;
class WeaponBase;

class ArrivedWeaponQuery {
 public:
  // Made once per scene load: the most enemy weapons looked at in one frame.
  void Allocate(size_t capacity) { _weapons.assign(capacity, nullptr); }
  size_t Capacity() const { return _weapons.size(); }

  // Looks at every enemy weapon of the section in flight (total) and returns how many have
  // arrived; those come first in Arrived(), in the stage's order.
  int Collect(const IBattleStage& stage, int sectionId, int& total);
  std::span<WeaponBase* const> Arrived(int count) const;
  // Nothing of the frame is kept: the next one looks afresh.
  void Clear();

 private:
  std::vector<WeaponBase*> _weapons;
  int _filled = 0;
  bool _overflowWarned = false;
};

struct PlayerDamage {
  int hits = 0;        // hit points taken
  bool fatal = false;  // the last one went; no damage effect then, the failure follows
};

// Takes one hit point and one awaited catch per arrived weapon, stopping at the last hit point.
PlayerDamage ApplyArrivedWeapons(IBattleStage* stage, int sectionId, std::span<WeaponBase* const> arrived, int& hp,
                                 int& waitWeaponCatchCount);
// Whoever threw it: a group beaten with its weapons still in the air has handed over to the next
// one, and its weapons must not go on hurting the player frame after frame.
void DestroyArrivedWeapon(IBattleStage& stage, int sectionId, WeaponBase* weapon);
// The red flash (with the hit points when shown), a buzz and the hurt sound.
void PlayPlayerDamageFeedback(IngameView* view, bool showHpView, int hp, int maxHp);

}  // namespace Project
