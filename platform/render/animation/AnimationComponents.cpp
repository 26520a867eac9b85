/*
 * Ties each animation component class to the type name by which templates ask for it, through the
 * component registry.
 */
#include "platform/render/animation/AnimationComponents.h"

#include "platform/render/animation/Animator.h"
#include "platform/render/animation/SimpleAnimation.h"
#include "platform/templates/ComponentRegistry.h"

namespace Platform {
void RegisterAnimationComponents() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<SimpleAnimation>("SimpleAnimation");
}
}  // namespace Platform
