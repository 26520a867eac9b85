#pragma once
// An obstacle parachute: brings pillars and bombs down onto a landing point once the section's
// battle starts, and lets go of them when it lands or a canopy is hit. What the load hits, the load
// reports itself.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stage/IStageEventDispatcher.h"

namespace Project {

class ObstacleBase;
class ParachuteMesh;

class ParachuteObstacle final : public Platform::Component, public IStageEventDispatcher {
 public:
  enum class State : int32_t { Stopped = 0, Falling = 1, Ground = 2 };

  static constexpr std::string_view TYPE_NAME = "ParachuteObstacle";
  static constexpr glm::vec3 PARACHUTE_DESTROY_EFFECT_OFFSET{0.0f, 4.0f, 0.0f};
  static constexpr float DESTROY_EFFECT_LIFETIME = 1.0f;

  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;

  void Initialize();
  void StartMove();
  void SetStageEventCallback(StageMeshEventCallback callback) override;
  void UnsetStageEventCallback() override;

  int SectionId() const { return _sectionId; }
  State GetState() const { return _state; }
  const std::vector<Platform::Ref<ObstacleBase>>& Obstacles() const { return _obstacles; }

  void OnHitMesh();

 private:
  bool IsLoadSpent() const;
  static constexpr bool WITH_DESTROY_EFFECT = true;
  static constexpr bool WITHOUT_DESTROY_EFFECT = false;
  void FoldMesh(bool playDestroyEffect);

  std::vector<Platform::Ref<ParachuteMesh>> _parachuteMeshes;
  Platform::Ref<Platform::Node> _obstacleParent;
  int _sectionId = 1;
  Platform::Ref<Platform::Node> _moveTarget;
  float _moveSpeed = 1.0f;
  std::vector<Platform::Ref<ObstacleBase>> _obstacles;
  glm::vec3 _startPosition{0.0f};
  glm::vec3 _endPosition{0.0f};
  State _state = State::Stopped;
  float _moveDuration = 0.0f;
  float _moveTimer = 0.0f;
  StageMeshEventCallback _onStageMeshEventCallback;
};

}  // namespace Project
