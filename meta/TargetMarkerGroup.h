#pragma once
// All of the HUD's markers: the one catch marker the player drags to catch weapons, and the counter
// markers, one per weapon held, that hang in a formation beside it and aim the throw back. The battle
// drives it through IngameView; positions are screen pixels (origin bottom-left, y up).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "meta/TargetMarker.h"
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "stage/CharacterPart.h"

namespace Platform {
class Node;
}

namespace Project {

class TargetMarkerGroup : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "TargetMarkerGroup";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas);
  // The markers belong to the fight: while resultShown says a result (clear, present box, lose) is up,
  // showing the catch marker leaves it unseen and no counter or rapid-fire marker comes on.
  void KeepHiddenWhile(std::function<bool()> resultShown) { _resultShown = std::move(resultShown); }

  // --- catch marker ---
  void ShowCatchMarkers();
  void HideCatchMarkers();
  void SetCatchMarkersTransparent();

  // --- counter markers ---
  void AddAndShowCounterMarker(bool isBossBattle);
  void HideCounterMarkers();
  // The boss's rapid fire: one counter marker in the middle of the screen.
  void ShowRapidFireMarker();
  void UpdateCounterMarkerForRapidFire(glm::vec2 touchPosition);
  Platform::Ray CounterMarkerPointToRay(int index) const;
  int CounterMarkerVisibleCount() const { return _counterMarkerVisibleCount; }

  // --- drag ---
  void SetEnableDrag(bool isEnable);
  void StartDrag(CharacterPart part, glm::vec2 touchPosition, Platform::Node* adjustTarget);
  void UpdateDrag(glm::vec2 touchPosition, Platform::Node* adjustTarget);
  void EndDrag();
  bool IsDragging() const { return _draggingMarker.Get() != nullptr; }
  void AdjustTargetFromMarkerPosition(Platform::Node* adjustTarget) const;
  // The dragged marker's world position (x, y), or (0, 0) when nothing is dragged.
  glm::vec2 GetCatchMarkerPosition() const;
  // The catch test of the dragged marker; 0 when nothing is dragged, so only a finger down catches.
  int RaycastNonAllocFromCatchMarker(std::span<Platform::RaycastHit> results) const;

  // --- read-only access ---
  // Any catch or counter marker on the screen now.
  bool AnyMarkerSeen() const;
  TargetMarker* CatchMarker() const { return _rightCatchMarker.Get(); }
  TargetMarker* CounterMarker(int index) const;
  int CounterMarkerCount() const { return static_cast<int>(_rightCounterMarkers.size()); }
  TargetMarker* DraggingMarker() const { return _draggingMarker.Get(); }
  std::span<const glm::vec3> CounterMarkerElementOffsets() const { return _counterMarkerElementOffsets; }

 private:
  bool IsUnderResult() const { return _resultShown && _resultShown(); }
  void PlaceCounterMarkers(const glm::vec3& center);
  void FollowMarker(const TargetMarker& dragged);

  Platform::Ref<TargetMarker> _rightCatchMarker;
  std::vector<Platform::Ref<TargetMarker>> _rightCounterMarkers;
  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<Platform::UI::Canvas> _canvas;
  Platform::Ref<Platform::UI::RectTransform> _canvasRectTrans;
  std::vector<Platform::Ref<TargetMarker>> _catchTargetMarkers;
  // Which list can be dragged now: none until the catch markers are first shown.
  const std::vector<Platform::Ref<TargetMarker>>* _currentTargetMarkers = nullptr;
  Platform::Ref<TargetMarker> _draggingMarker;
  int _counterMarkerVisibleCount = 0;
  std::span<const glm::vec3> _counterMarkerElementOffsets;
  std::function<bool()> _resultShown;
};

}  // namespace Project
