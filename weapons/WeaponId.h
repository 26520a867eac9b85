#pragma once
// The weapons there are templates for. There is no weapon 7.
namespace Project {

struct WeaponId {
  static constexpr int ARROW_AND_BOW = 1;
  static constexpr int AXE = 2;
  static constexpr int DYNAMITE = 3;
  static constexpr int DYNAMITES = 4;
  static constexpr int BOMB = 5;
  static constexpr int SWORD = 6;
  static constexpr int BOOMERANG = 8;
  static constexpr int SHIELD = 9;
  static constexpr int SHURIKEN = 10;
  static constexpr int SPEAR = 11;
  static constexpr int PIRATES_SWORD = 12;

  // Every id above, in order.
  static constexpr int ALL[] = {ARROW_AND_BOW, AXE,    DYNAMITE, DYNAMITES, BOMB,         SWORD,
                                BOOMERANG,     SHIELD, SHURIKEN, SPEAR,     PIRATES_SWORD};
  static constexpr bool IsKnown(int id) {
    for (int known : ALL)
      if (known == id) return true;
    return false;
  }
};

}  // namespace Project
