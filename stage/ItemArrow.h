#pragma once
// An arrow pick-up on the way into a rapid-fire boss section: arrow models in the player's skin spin
// in place until the player walks into them, which is reported once.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Project {

class ItemArrow final : public Platform::Component {
 public:
  using ItemGetEventCallback = std::function<void(ItemArrow*)>;

  static constexpr std::string_view TYPE_NAME = "ItemArrow";
  static constexpr int ARROW_WEAPON_ID = 1;
  static constexpr float SPIN_DEGREES_PER_SECOND = 90.0f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;
  void OnTriggerEnter(Platform::Collider* other) override;

  void Initialize(int skinId) { _skinId = skinId; }
  // Kept for the next OnAppear.
  void ChangeArrowSkin(int skinId) { _skinId = skinId; }
  void OnAppear();
  void SetItemGetEventCallback(ItemGetEventCallback callback) { _onItemGetEventCallback = std::move(callback); }
  void UnsetItemGetEventCallback() { _onItemGetEventCallback = nullptr; }

  int SectionId() const { return _sectionId; }
  int SkinId() const { return _skinId; }
  const std::vector<Platform::Ref<Platform::Node>>& ArrowObjs() const { return _arrowObjs; }

 private:
  std::vector<Platform::Ref<Platform::Node>> _arrowTransforms;
  int _sectionId = 1;
  int _skinId = 1;
  std::vector<Platform::Ref<Platform::Node>> _arrowObjs;
  ItemGetEventCallback _onItemGetEventCallback;
  bool _isPickedUp = false;
};

}  // namespace Project
