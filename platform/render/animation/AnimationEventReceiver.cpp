/*
 * Finds the node whose components should hear a clip's events and hands them one event at a time.
 */
#include "platform/render/animation/AnimationEventReceiver.h"

#include "platform/core/Node.h"

namespace Platform::AnimationEvents {
namespace {
bool HasReceiver(const Node* n) {
  for (size_t i = 0; i < n->ComponentCount(); ++i) {
    Component* c = n->GetComponentAt(i);
    if (!c->IsDestroyRequested() && dynamic_cast<AnimationEventReceiver*>(c)) return true;
  }
  return false;
}
}  // namespace

// The search starts at node itself, and a null node gives nullptr.
Node* FindReceiverNode(Node* node) {
  for (Node* n = node; n; n = n->Parent())
    if (HasReceiver(n)) return n;
  return nullptr;
}

void DeliverOne(Node* receiverNode, const std::string& name) {
  // A receiver may destroy the node, so the loop tests this reference before touching receiverNode
  // again.
  Ref<Node> alive(receiverNode);
  // By index: a receiver may add components while it handles the event.
  for (size_t i = 0; alive && i < receiverNode->ComponentCount(); ++i) {
    Component* c = receiverNode->GetComponentAt(i);
    if (c->IsDestroyRequested()) continue;
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) r->OnAnimationEvent(name);
  }
}

}  // namespace Platform::AnimationEvents
