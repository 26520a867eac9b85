// Placeholder bodies: replaced by the real ones.
#include "stage/ObstacleBase.h"

namespace Project {

void ObstacleBase::ReadFields(Platform::FieldReader& fields) { (void)fields; }
void ObstacleBase::InitializeByParent(Platform::Node* parentObj) { (void)parentObj; }
bool ObstacleBase::HasParentComponent() const { return false; }

}  // namespace Project
