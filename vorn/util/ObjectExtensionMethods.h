#pragma once
// Activation helpers that only touch a flag when it really changes, so code that states the wanted
// flag every frame never has to test it first.
namespace Platform {
class Node;
class Component;
}  // namespace Platform

namespace Vorn {

// Each is a no-op on a missing node or component.
void SetActiveSafe(Platform::Node* node, bool isActive);
// The node's layer, then every descendant's, depth first in child order.
void SetLayerRecursively(Platform::Node* node, int layer);
void EnableSafe(Platform::Component* component, bool enabled);

}  // namespace Vorn
