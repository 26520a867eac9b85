#pragma once
// Settings for a whole subtree of the interface: an alpha multiplied into everything below, whether
// the buttons below respond, and whether the graphics below catch pointer ray casts.
#include "platform/core/Component.h"

namespace Platform::UI {

class CanvasGroup : public Component {
 public:
  std::string_view TypeName() const override { return "CanvasGroup"; }
  void ReadFields(FieldReader& fields) override;

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  // Stops the walk up the tree: groups above this one do not apply below it.
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

  // The combined alpha and interactable state of the groups above and on node (enabled groups only).
  static float EffectiveAlpha(const Node* node);
  static bool EffectiveInteractable(const Node* node);
  static bool EffectiveBlocksRaycasts(const Node* node);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace Platform::UI
