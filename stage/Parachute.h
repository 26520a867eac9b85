#pragma once
// An enemy parachute: brings its riders (and maybe a box) down from the sky onto a landing point
// once the section's battle starts. A player's weapon through a canopy brings all of them down as
// beaten; a landing lets the living ones walk off into the battle.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stage/IStageEventDispatcher.h"

namespace Platform {
class Camera;
}

namespace Project {

class CommonData;
class Enemy;
class ParachuteBox;
class ParachuteMesh;
class Player;

class Parachute final : public Platform::Component, public IStageEventDispatcher {
 public:
  enum class State : int32_t { Stopped = 0, Falling = 1, Ground = 2 };

  static constexpr std::string_view TYPE_NAME = "Parachute";
  static constexpr glm::vec3 PARACHUTE_DESTROY_EFFECT_OFFSET{0.0f, 4.0f, 0.0f};
  static constexpr float DESTROY_EFFECT_LIFETIME = 1.0f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;

  void Initialize(Platform::Camera* gameCamera, Player* player, CommonData* commonData);
  void StartMove();
  void SetStageEventCallback(StageMeshEventCallback callback) override;
  void UnsetStageEventCallback() override;

  int SectionId() const { return _sectionId; }
  State GetState() const { return _state; }
  const std::vector<Platform::Ref<Enemy>>& Enemies() const { return _enemies; }
  float MoveDuration() const { return _moveDuration; }
  const glm::vec3& EndPosition() const { return _endPosition; }

  void OnHitMesh();
  void OnHitBox(const StageMeshEvent& event);

 private:
  bool AreAllRidersBeaten() const;
  static constexpr bool WITH_DESTROY_EFFECT = true;
  static constexpr bool WITHOUT_DESTROY_EFFECT = false;
  void FoldMesh(bool playDestroyEffect);

  std::vector<Platform::Ref<ParachuteMesh>> _parachuteMeshes;
  Platform::Ref<ParachuteBox> _parachuteBox;
  Platform::Ref<Platform::Node> _enemyParent;
  int _sectionId = 1;
  Platform::Ref<Platform::Node> _moveTarget;
  float _moveSpeed = 1.0f;
  std::vector<Platform::Ref<Enemy>> _enemies;
  glm::vec3 _startPosition{0.0f};
  glm::vec3 _endPosition{0.0f};
  State _state = State::Stopped;
  float _moveDuration = 0.0f;
  float _moveTimer = 0.0f;
  StageMeshEventCallback _onStageMeshEventCallback;
};

}  // namespace Project
