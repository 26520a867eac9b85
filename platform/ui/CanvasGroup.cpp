/*
 * Answers, for a node, what the groups on it and above it add up to. Each query climbs from the
 * node to the root and reads the groups' current values, so a changed setting shows at the next
 * query without any notification.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"

namespace Platform::UI {

void CanvasGroup::ReadFields(FieldReader& fields) {
  float alpha = _alpha;
  fields.Read("alpha", alpha);
  SetAlpha(alpha);
  fields.Read("interactable", _interactable);
  fields.Read("blocksRaycasts", _blocksRaycasts);
  fields.Read("ignoreParentGroups", _ignoreParentGroups);
}

// NaN and infinity become 0, so one bad value cannot spread through the product in EffectiveAlpha.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f; }

// Alphas multiply: 0.5 inside 0.5 gives 0.25. With no group the result is 1.
float CanvasGroup::EffectiveAlpha(const Node* node) {
  float a = 1.0f;
  for (const Node* n = node; n; n = n->Parent())
    if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      a *= g->_alpha;
      // Tested after the group's own alpha is applied, so the group still counts itself.
      if (g->_ignoreParentGroups) break;
    }
  return a;
}

// One false on the way up decides.
bool CanvasGroup::EffectiveInteractable(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->_interactable) return false;
      if (g->_ignoreParentGroups) break;
    }
  return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->_blocksRaycasts) return false;
      if (g->_ignoreParentGroups) break;
    }
  return true;
}

}  // namespace Platform::UI
