#pragma once
// The bonus roulette of the stage's coins: a needle swinging over a bar of segments, each with its
// multiplier. The multiplier under the needle is what a video would pay.
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "meta/RouletteHitArea.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class Roulette : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Roulette";
  // Canvas units either side of where the needle rests, and the seconds of one full swing.
  static constexpr float ROULETTE_CURSOR_MOVE_HALF_WIDTH = 40.0f;
  static constexpr float ROULETTE_CURSOR_MOVE_DURATION = 1.5f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // Takes where the needle stands now as the middle of its swing.
  void Initialize();
  // One frame of the swing; the multiplier follows the needle (and stays when it points at a gap).
  void UpdateCursor();
  int BonusCoef() const { return _bonusCoef; }

  Platform::Node* Cursor() const { return _cursor.Get(); }
  const std::vector<Platform::Ref<RouletteHitArea>>& HitAreas() const { return _rouletteHitAreas; }

 private:
  Platform::Ref<Platform::Node> _cursor;
  std::vector<Platform::Ref<RouletteHitArea>> _rouletteHitAreas;
  // Never reset: a roulette opened again swings on from where it was.
  float _rouletteCursorTimer = 0.0f;
  glm::vec3 _rouletteCursorBasePosition{0.0f};
  int _bonusCoef = 1;
  bool _warnedMissingParts = false;
};

}  // namespace Project
