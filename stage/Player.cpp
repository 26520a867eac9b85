#include "stage/Player.h"

#include "platform/templates/FieldReader.h"
#include "stage/Character.h"

namespace Project {

Character* Player::GetCharacter() const { return _character.Get(); }

void Player::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_character", _character); }

}  // namespace Project
