#pragma once
// A hostage, beside its Character: must not be hit. It cries for help while its section is shown,
// falls grey as a ragdoll when beaten, and cheers when its section is cleared.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stage/HostageBalloon.h"

namespace Platform {
class Rigidbody;
}

namespace Project {

class Character;

class Hostage final : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Hostage";
  static constexpr glm::vec3 BALLOON_EFFECT_POSITION{0.0f, 2.64f, 0.0f};
  static constexpr glm::vec3 BALLOON_EFFECT_ROTATION{0.0f, 180.0f, 0.0f};  // Euler degrees
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize();
  void OnAppear();
  void Beat(Platform::Rigidbody* targetRigidBody);
  void PlayWinAnimation();

  int SectionId() const { return _sectionId; }
  Character* GetCharacter() const;
  HostageBalloon* CryEffect() const { return _cryEffect.Get(); }
  HostageBalloon* HappyEffect() const { return _happyEffect.Get(); }

 private:
  // A balloon effect as a child at the balloon's place, or nothing (one warning) when it cannot be
  // played.
  HostageBalloon* CreateBalloon(int effectId);

  int _sectionId = 1;
  Platform::Ref<Character> _character;
  Platform::Ref<HostageBalloon> _cryEffect;
  Platform::Ref<HostageBalloon> _happyEffect;
};

}  // namespace Project
