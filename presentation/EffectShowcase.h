#pragma once
// Every effect of the game on a stand of its own, replayed in a loop the way the game plays it:
// pooled effects through their pools with the game's durations, the others made with Play and
// removed when the game would remove them. The stands form a grid in the node's local xy plane,
// facing a camera that looks along +z. The effect developer's showroom is built on this.
//
// Template fields: "columns" (3), "spacing" ([x, y] between stands, [2, 2.2]), "pedestals" (true:
// a low disc under each stand so the effects have somewhere to stand).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Project {

class EffectShowcase : public Platform::Component {
 public:
  enum class Mode : int { Play = 0, Pool = 1, Keep = 2 };
  struct Entry {
    int effectId;
    const char* label;
    Mode mode;
    float duration;  // Play: removed after; Pool: handed back after
    float interval;  // between two plays
    int poolSize;
    bool grounded;  // stands on its pedestal (a cake) rather than hanging where a hit would be
  };
  // The game's own table: how each effect is played and for how long.
  static const std::vector<Entry>& Entries();

  std::string_view TypeName() const override { return "EffectShowcase"; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Start() override;

  // Where the stand of the i-th entry stands, in this node's space.
  glm::vec3 StandPosition(size_t index) const;
  Platform::Node* Stand(size_t index) const;
  // Plays have started since Start (for tests and the developer's log).
  int PlayCount() const { return _plays; }

 private:
  Platform::Routine CoReplay(size_t index);
  void PlayOnce(size_t index);

  int _columns = 3;
  glm::vec2 _spacing{2.0f, 2.2f};
  bool _pedestals = true;
  std::vector<Platform::Ref<Platform::Node>> _stands;
  int _plays = 0;
};

}  // namespace Project
