#pragma once
// The 3-D preview beside the shop panel: the chosen hand (with the worn bracelet when a bracelet is
// looked at) or the chosen arrow, drawn over the interface and turning at an even speed.
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class ShopItemModelView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopItemModelView";
  // One degree a frame at 60 frames a second, by the clock, so every frame rate turns alike.
  static constexpr float ROTATE_DEGREES_PER_SECOND = 60.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void LateUpdate() override;

  void ChangeItem(ItemType itemType, int itemId);
  void Refresh(ItemType itemType, int itemId) { ChangeItem(itemType, itemId); }

  int HandId() const { return _handId; }
  const std::vector<Platform::Ref<Platform::Node>>& ModelObjs() const { return _modelObjs; }
  const std::vector<Platform::Ref<Platform::Node>>& RotateTransforms() const { return _rotateTransforms; }

 private:
  void ClearModels();
  void Keep(Platform::Node* model);
  // Puts the stage of the preview where the game camera sees it beside the panel.
  void PlaceInFrontOfCamera();

  std::vector<Platform::Ref<Platform::Node>> _rotateTransforms;
  Platform::Ref<Platform::Node> _stage;  // carries the parents below; placed in front of the camera
  Platform::Ref<Platform::Node> _itemParent;
  Platform::Ref<Platform::Node> _arrowParent;
  glm::vec3 _cameraOffset{0.0f, 0.55f, 2.2f};
  std::vector<Platform::Ref<Platform::Node>> _modelObjs;
  int _handId = 1;
};

}  // namespace Project
