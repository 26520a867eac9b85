#pragma once
// The player's actor on the stage: the body seen in some camera shots, and what enemies turn to and
// aim at. Section travel and the player's counter throws arrive with the stage world.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class Character;

class Player : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Player";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  Character* GetCharacter() const;
  void SetTimeScale(float timeScale) { _localTimeScale = timeScale; }
  float LocalTimeScale() const { return _localTimeScale; }

 private:
  Platform::Ref<Character> _character;
  float _localTimeScale = 1.0f;
};

}  // namespace Project
