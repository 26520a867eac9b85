#pragma once
// A hostage, beside its Character: must not be hit. It cries for help while its section is shown,
// falls grey as a ragdoll when beaten, and cheers when its section is cleared.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Rigidbody;
}

namespace Project {

class Character;
class HostageBalloon;

class Hostage final : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "Hostage";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize();
  void OnAppear();
  void Beat(Platform::Rigidbody* targetRigidBody);
  void PlayWinAnimation();

  int SectionId() const { return _sectionId; }
  Character* GetCharacter() const;

 private:
  int _sectionId = 1;
  Platform::Ref<Character> _character;
  Platform::Ref<HostageBalloon> _cryEffect;
  Platform::Ref<HostageBalloon> _happyEffect;
};

}  // namespace Project
