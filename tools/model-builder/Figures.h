#pragma once
// Articulated figures: a part for each limb, each part's origin at the joint it turns about, so the
// animator's clips and the ragdoll joints bend them where a body bends. A figure faces +z with its
// right hand on +x, and stands on the origin of the node that shows it (the root part, "Body", sits
// at the hips).
#include "tools/model-builder/PartTree.h"

namespace ModelBuilder::Figures {

// A plain figure about 1.8 units tall that proves the pipeline:
//   Body/Head, Body/{Right,Left}Arm/{Right,Left}ForeArm/{Right,Left}Hand, the right hand holding the
//   weapon mount "weapon_001", Body/{Right,Left}UpLeg/{Right,Left}Leg/{Right,Left}Foot.
PartTree TestFigure();

}  // namespace ModelBuilder::Figures
