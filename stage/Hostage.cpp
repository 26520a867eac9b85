/*
 * Drives a hostage's character and its two speech balloons through its section. Initialize has to
 * come first, since it finds the Character that the later methods use. OnAppear then starts the
 * cry for help and prepares both balloons, after which either Beat or PlayWinAnimation hides the
 * crying one. A missing character or balloon is skipped at each step, so the rest still runs.
 */
#include "stage/Hostage.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "presentation/EffectId.h"
#include "stage/Character.h"
#include "stage/HostageBalloon.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void Hostage::ReadFields(Platform::FieldReader& fields) { fields.Read("_sectionId", _sectionId, Platform::AtLeast(0)); }

Character* Hostage::GetCharacter() const { return _character.Get(); }

void Hostage::Initialize() {
  Vorn::SetLayerRecursively(GetNode(), LayerId::HOSTAGE);
  Character* character = GetNode()->GetComponent<Character>();
  // The hostage's own node is tried first, then the nodes below it, inactive ones included.
  if (!character) character = GetNode()->GetComponentInChildren<Character>(true);
  _character = character;
  if (!character) {
    Platform::Log::Warningf("Hostage {}: no Character beside it; it stands still and cannot fall.",
                            GetNode()->PathName());
    return;
  }
  character->Initialize();
  // Physics must not move the character while it is only standing and calling for help.
  character->SetKinematic(true);
}

// Returns null when there is no effect manager or the effect does not play; callers keep the
// result in a Ref and test it before use.
HostageBalloon* Hostage::CreateBalloon(int effectId) {
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  if (!effects) return nullptr;
  Platform::Node* fx = effects->Play(effectId, GetNode());
  if (!fx) return nullptr;
  fx->SetLocalPosition(BALLOON_EFFECT_POSITION);
  fx->SetLocalEulerAngles(BALLOON_EFFECT_ROTATION);
  HostageBalloon* balloon = fx->GetComponent<HostageBalloon>();
  if (!balloon) {
    Platform::Log::Warningf("Effect {}: no HostageBalloon on its root; the balloon shows without popping in.",
                            effectId);
    // Adding the component gives the caller something to hold, so a balloon whose prefab lacks it
    // can still be hidden, shown and destroyed like the others.
    balloon = fx->AddComponent<HostageBalloon>();
  }
  return balloon;
}

void Hostage::OnAppear() {
  if (Character* character = _character.Get()) character->SetAnimationTriggerImmediate("Help");
  // Shown again (a retried section): the balloons of the last showing go, so they never pile up.
  for (Platform::Ref<HostageBalloon>* old : {&_cryEffect, &_happyEffect}) {
    if (HostageBalloon* balloon = old->Get()) Platform::Destroy(balloon->GetNode());
    old->Reset();
  }
  _cryEffect = CreateBalloon(EffectId::HOSTAGE_CRY);
  _happyEffect = CreateBalloon(EffectId::HOSTAGE_HAPPY);
  // The cheering balloon is made ahead of time but stays hidden until PlayWinAnimation activates
  // it and restarts its growth.
  if (HostageBalloon* happy = _happyEffect.Get()) happy->GetNode()->SetActive(false);
}

void Hostage::Beat(Platform::Rigidbody* targetRigidBody) {
  if (HostageBalloon* cry = _cryEffect.Get()) cry->GetNode()->SetActive(false);
  Character* character = _character.Get();
  if (character) character->FallBeaten(targetRigidBody);
}

void Hostage::PlayWinAnimation() {
  if (HostageBalloon* cry = _cryEffect.Get()) cry->GetNode()->SetActive(false);
  if (HostageBalloon* happy = _happyEffect.Get()) {
    happy->GetNode()->SetActive(true);
    happy->Play();
  }
  if (Character* character = _character.Get()) character->SetAnimationTrigger("Happy");
}

}  // namespace Project
