#pragma once
// Components that want a clip's events implement this next to Platform::Component:
//
//   class Character : public Platform::Component, public Platform::AnimationEventReceiver {
//     void OnAnimationEvent(const std::string& name) override { if (name == "Shoot") Shoot(); }
//   };
//
// Events go to every receiver on the animated node; when that node has none, to the receivers of
// the nearest ancestor that has some (an animated model under its character's root).
#include <string>
#include <vector>

namespace Platform {

class Node;

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

namespace AnimationEvents {
// Sends each event to the receivers of node (or its nearest ancestor with receivers). Stops early if
// a receiver destroys or disables the animation that sent them (stillWanted turns false).
template <class StillWanted>
void Deliver(Node* node, const std::vector<const std::string*>& events, StillWanted&& stillWanted);
Node* FindReceiverNode(Node* node);
void DeliverOne(Node* receiverNode, const std::string& name);
}  // namespace AnimationEvents

template <class StillWanted>
void AnimationEvents::Deliver(Node* node, const std::vector<const std::string*>& events, StillWanted&& stillWanted) {
  if (events.empty() || !node) return;
  Node* target = FindReceiverNode(node);
  if (!target) return;
  for (const std::string* name : events) {
    DeliverOne(target, *name);
    if (!stillWanted()) return;
  }
}

}  // namespace Platform
