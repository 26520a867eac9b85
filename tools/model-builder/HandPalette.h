/*
 * Holds fixed colours that the hand builders pass straight to their shapes, and a list pairing
 * each colour with a material name. Hands.cpp mixes these with the general Palette, taking bare
 * skin from there. Gold, Bone, Ice and Flame exist in both palettes with different values, so the
 * namespace in front of the name decides which shade is painted.
 */
#pragma once
// The colours of the first-person hands and the bracelets, named for the written files' materials.
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/GlbFile.h"

namespace ModelBuilder::HandPalette {

constexpr Platform::Color NAIL{1.0f, 0.88f, 0.82f, 1.0f};
constexpr Platform::Color GLOVE{0.5f, 0.3f, 0.15f, 1.0f};
// LeatherGlove also passes this as its tip colour, but with Tip::None no tip is drawn, so it shows
// only in the cuff ring and the back seams.
constexpr Platform::Color GLOVE_SEAM{0.3f, 0.17f, 0.08f, 1.0f};
constexpr Platform::Color WRAP{0.16f, 0.16f, 0.2f, 1.0f};
constexpr Platform::Color WRAP_LIGHT{0.32f, 0.32f, 0.38f, 1.0f};
constexpr Platform::Color IRON{0.5f, 0.52f, 0.56f, 1.0f};
constexpr Platform::Color IRON_DARK{0.28f, 0.29f, 0.32f, 1.0f};
constexpr Platform::Color ROBOT{0.85f, 0.55f, 0.12f, 1.0f};
// Paints RobotClaw's bare forearm as well as its claws and joint balls, so it shows wherever the
// orange shells leave gaps.
constexpr Platform::Color ROBOT_JOINT{0.22f, 0.24f, 0.28f, 1.0f};
constexpr Platform::Color ROBOT_LIGHT{0.2f, 0.95f, 1.0f, 1.0f};
constexpr Platform::Color ZOMBIE{0.52f, 0.66f, 0.4f, 1.0f};
constexpr Platform::Color ZOMBIE_WOUND{0.5f, 0.12f, 0.12f, 1.0f};
constexpr Platform::Color RAG{0.55f, 0.5f, 0.4f, 1.0f};
constexpr Platform::Color BONE{0.93f, 0.9f, 0.8f, 1.0f};
// Serves two looks: the zombie's claws and the knobs on the skeleton's bones.
constexpr Platform::Color BONE_DARK{0.62f, 0.58f, 0.5f, 1.0f};
// Differs from Palette::GOLD only in blue, 0.2 against 0.15; editing one leaves the other as it
// was.
constexpr Platform::Color GOLD{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Platform::Color GOLD_DARK{0.72f, 0.5f, 0.1f, 1.0f};
constexpr Platform::Color FROST{0.7f, 0.88f, 1.0f, 1.0f};
constexpr Platform::Color ICE{0.88f, 0.97f, 1.0f, 1.0f};
constexpr Platform::Color DRAGON{0.2f, 0.55f, 0.25f, 1.0f};
constexpr Platform::Color DRAGON_BELLY{0.8f, 0.75f, 0.35f, 1.0f};
constexpr Platform::Color CLAW{0.15f, 0.12f, 0.1f, 1.0f};
constexpr Platform::Color MAGMA_ROCK{0.2f, 0.15f, 0.13f, 1.0f};
constexpr Platform::Color MAGMA_GLOW{1.0f, 0.45f, 0.08f, 1.0f};
constexpr Platform::Color CRYSTAL{0.75f, 0.45f, 0.95f, 1.0f};
constexpr Platform::Color CRYSTAL_LIGHT{0.92f, 0.78f, 1.0f, 1.0f};
constexpr Platform::Color ROPE{0.78f, 0.66f, 0.42f, 1.0f};
constexpr Platform::Color SILVER{0.85f, 0.87f, 0.9f, 1.0f};
constexpr Platform::Color JADE{0.2f, 0.7f, 0.5f, 1.0f};
constexpr Platform::Color RUBY{0.85f, 0.1f, 0.2f, 1.0f};
constexpr Platform::Color WATCH_FACE{0.95f, 0.95f, 0.9f, 1.0f};
constexpr Platform::Color BEAD_RED{0.8f, 0.2f, 0.2f, 1.0f};
constexpr Platform::Color BEAD_BLUE{0.2f, 0.4f, 0.85f, 1.0f};
constexpr Platform::Color BEAD_YELLOW{0.95f, 0.8f, 0.2f, 1.0f};
constexpr Platform::Color FLAME{1.0f, 0.3f, 0.08f, 1.0f};
constexpr Platform::Color BAND{0.55f, 0.35f, 0.25f, 1.0f};

// The pairs are written by hand, so a new constant needs its own entry here or it is missing from
// the list. Being inline, the function can sit in a header that several source files include.
inline std::vector<Platform::Glb::NamedColor> Names() {
  return {{"Nail", NAIL},
          {"Glove", GLOVE},
          {"GloveSeam", GLOVE_SEAM},
          {"Wrap", WRAP},
          {"WrapLight", WRAP_LIGHT},
          {"Iron", IRON},
          {"IronDark", IRON_DARK},
          {"Robot", ROBOT},
          {"RobotJoint", ROBOT_JOINT},
          {"RobotLight", ROBOT_LIGHT},
          {"Zombie", ZOMBIE},
          {"ZombieWound", ZOMBIE_WOUND},
          {"Rag", RAG},
          {"Bone", BONE},
          {"BoneDark", BONE_DARK},
          {"Gold", GOLD},
          {"GoldDark", GOLD_DARK},
          {"Frost", FROST},
          {"Ice", ICE},
          {"Dragon", DRAGON},
          {"DragonBelly", DRAGON_BELLY},
          {"Claw", CLAW},
          {"MagmaRock", MAGMA_ROCK},
          {"MagmaGlow", MAGMA_GLOW},
          {"Crystal", CRYSTAL},
          {"CrystalLight", CRYSTAL_LIGHT},
          {"Rope", ROPE},
          {"Silver", SILVER},
          {"Jade", JADE},
          {"Ruby", RUBY},
          {"WatchFace", WATCH_FACE},
          {"BeadRed", BEAD_RED},
          {"BeadBlue", BEAD_BLUE},
          {"BeadYellow", BEAD_YELLOW},
          {"Flame", FLAME},
          {"Band", BAND}};
}

}  // namespace ModelBuilder::HandPalette
