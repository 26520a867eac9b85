/*
 * Builds a listener on a node and copies the optional callback set into its slots, leaving the set
 * free for reuse.
 */
#include "vorn/util/CollisionListener.h"

#include "platform/core/Node.h"

namespace Vorn {

CollisionListener* CollisionListener::AttachToObject(Platform::Node* node, const Param* param) {
  if (!node) return nullptr;
  auto* listener = node->AddComponent<CollisionListener>();
  if (param) {
    // A callback left unset in param is copied as empty, and Invoke then skips that event.
    listener->SetTriggerEnterCallback(param->triggerEnterCallback);
    listener->SetTriggerExitCallback(param->triggerExitCallback);
    listener->SetTriggerStayCallback(param->triggerStayCallback);
    listener->SetCollisionEnterCallback(param->collisionEnterCallback);
    listener->SetCollisionExitCallback(param->collisionExitCallback);
    listener->SetCollisionStayCallback(param->collisionStayCallback);
  }
  return listener;
}

}  // namespace Vorn
