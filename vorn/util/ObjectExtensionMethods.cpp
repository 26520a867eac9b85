/*
 * Applies active, enabled and layer settings, comparing the two flags first and recursing through
 * children for layers.
 */
#include "vorn/util/ObjectExtensionMethods.h"

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace Vorn {

void SetActiveSafe(Platform::Node* node, bool isActive) {
  if (node && node->ActiveSelf() != isActive) node->SetActive(isActive);
}

void SetLayerRecursively(Platform::Node* node, int layer) {
  if (!node) return;
  // The layer is written without a comparison, unlike the flags in the other two helpers.
  node->SetLayer(layer);
  for (size_t i = 0; i < node->ChildCount(); ++i) SetLayerRecursively(node->GetChild(i), layer);
}

void EnableSafe(Platform::Component* component, bool enabled) {
  if (component && component->Enabled() != enabled) component->SetEnabled(enabled);
}

}  // namespace Vorn
