// Placeholder bodies: replaced by the real ones.
#include "stage/ObstacleBomb.h"

namespace Project {

void ObstacleBomb::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void ObstacleBomb::Initialize() {}
void ObstacleBomb::DetachFromParent() {}
void ObstacleBomb::SetStageEventCallback(StageMeshEventCallback callback) { (void)callback; }
void ObstacleBomb::UnsetStageEventCallback() {}
void ObstacleBomb::Explode() {}

}  // namespace Project
