/*
 * Keeps the draggable catch marker and the counter markers in step on the HUD. Initialize must run
 * first, and nothing can be dragged until ShowCatchMarkers has chosen the current list. StartDrag
 * then picks a marker from that list, and each drag update moves it and lays the counter markers
 * out again around its new place. AddAndShowCounterMarker turns counter markers on in list order
 * and selects the offset table for the new count; PlaceCounterMarkers applies that table around
 * the centre it is given, either the dragged marker or the rapid-fire aim. The visible count and
 * the table are the state these paths share.
 */
#include "meta/TargetMarkerGroup.h"

#include <algorithm>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {

// The formation for a number of markers shown, from 1 to COUNTER_MARKER_MAX_NUMBER.
std::span<const glm::vec3> FormationFor(int count, bool isBossBattle) {
  // The spans view the IngameRule tables without copying them. Any other count gives an empty
  // span, which AddAndShowCounterMarker takes as "keep the table already in use".
  switch (count) {
    case 1:
      return isBossBattle ? std::span<const glm::vec3>(IngameRule::BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_1_MARKER)
                          : std::span<const glm::vec3>(IngameRule::COUNTER_MARKER_ADDITIONAL_OFFSET_AT_1_MARKER);
    case 2:
      return isBossBattle ? std::span<const glm::vec3>(IngameRule::BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_2_MARKERS)
                          : std::span<const glm::vec3>(IngameRule::COUNTER_MARKER_ADDITIONAL_OFFSET_AT_2_MARKERS);
    case 3:
      return isBossBattle ? std::span<const glm::vec3>(IngameRule::BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_3_MARKERS)
                          : std::span<const glm::vec3>(IngameRule::COUNTER_MARKER_ADDITIONAL_OFFSET_AT_3_MARKERS);
    case 4:
      return isBossBattle ? std::span<const glm::vec3>(IngameRule::BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_4_MARKERS)
                          : std::span<const glm::vec3>(IngameRule::COUNTER_MARKER_ADDITIONAL_OFFSET_AT_4_MARKERS);
    case 5:
      return isBossBattle ? std::span<const glm::vec3>(IngameRule::BOSS_COUNTER_MARKER_ADDITIONAL_OFFSET_AT_5_MARKERS)
                          : std::span<const glm::vec3>(IngameRule::COUNTER_MARKER_ADDITIONAL_OFFSET_AT_5_MARKERS);
    default: return {};
  }
}

}  // namespace

// The quoted names are the keys asked of the reader, so they have to stay as they are even if the
// members are renamed.
void TargetMarkerGroup::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_rightCatchMarker", _rightCatchMarker);
  fields.ReadRefList("_rightCounterMarkers", _rightCounterMarkers);
}

void TargetMarkerGroup::Initialize(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas) {
  _gameCamera = gameCamera;
  _canvas = canvas;
  _canvasRectTrans = canvas ? canvas->GetNode()->GetComponent<Platform::UI::RectTransform>() : nullptr;
  // The list is rebuilt from scratch, so a second Initialize does not enter the catch marker
  // twice. Clearing the current list and the dragged marker also ends any drag and blocks new ones
  // until ShowCatchMarkers runs again.
  _catchTargetMarkers.clear();
  _currentTargetMarkers = nullptr;
  _draggingMarker.Reset();
  if (TargetMarker* marker = _rightCatchMarker.Get()) {
    marker->Initialize(CharacterPart::RightCatch, gameCamera, canvas);
    _catchTargetMarkers.emplace_back(marker);
  } else {
    Platform::Log::Warningf("TargetMarkerGroup on '{}': no catch marker (_rightCatchMarker); nothing can be caught",
                            GetNode()->Name());
  }
  for (const Platform::Ref<TargetMarker>& ref : _rightCounterMarkers) {
    if (TargetMarker* marker = ref.Get()) marker->InitializeAsCounterMarker(gameCamera, canvas);
  }
  // This only warns: the surplus markers have been initialized above like the others, and the cap
  // itself is applied in AddAndShowCounterMarker.
  if (_rightCounterMarkers.size() > static_cast<size_t>(IngameRule::COUNTER_MARKER_MAX_NUMBER)) {
    Platform::Log::Warningf("TargetMarkerGroup on '{}': {} counter markers, only the first {} are used",
                            GetNode()->Name(), _rightCounterMarkers.size(), IngameRule::COUNTER_MARKER_MAX_NUMBER);
  }
}

// --- catch marker ---

void TargetMarkerGroup::ShowCatchMarkers() {
  // Points at the member list, not a copy. Hiding the markers does not unset it, so a drag can
  // still start or go on while they are transparent.
  _currentTargetMarkers = &_catchTargetMarkers;
  for (const Platform::Ref<TargetMarker>& ref : _catchTargetMarkers) {
    if (TargetMarker* marker = ref.Get()) {
      Vorn::SetActiveSafe(marker->GetNode(), true);
      marker->FadeIn();
    }
  }
  // Under a result the set still becomes the current one (a drag goes on as before); it just stays unseen.
  if (IsUnderResult()) HideCatchMarkers();
}

void TargetMarkerGroup::HideCatchMarkers() {
  // Hidden by colour only: the marker stays on so that a drag in progress goes on undisturbed.
  for (const Platform::Ref<TargetMarker>& ref : _catchTargetMarkers) {
    if (TargetMarker* marker = ref.Get()) marker->SetTransparent();
  }
}

void TargetMarkerGroup::SetCatchMarkersTransparent() { HideCatchMarkers(); }

bool TargetMarkerGroup::AnyMarkerSeen() const {
  // Both lists are walked by pointer to avoid copying them. IsSeen is false for a transparent
  // marker, so a catch marker hidden by colour does not count although its node is still on.
  for (const auto* markers : {&_catchTargetMarkers, &_rightCounterMarkers})
    for (const Platform::Ref<TargetMarker>& ref : *markers)
      if (const TargetMarker* marker = ref.Get(); marker && marker->IsSeen()) return true;
  return false;
}

// --- counter markers ---

TargetMarker* TargetMarkerGroup::CounterMarker(int index) const {
  // Null can mean an index out of range or an empty reference in the list, so callers have to
  // check even when the index is below CounterMarkerCount.
  if (index < 0 || index >= CounterMarkerCount()) return nullptr;
  return _rightCounterMarkers[static_cast<size_t>(index)].Get();
}

void TargetMarkerGroup::AddAndShowCounterMarker(bool isBossBattle) {
  if (IsUnderResult()) return;
  // The formations know at most COUNTER_MARKER_MAX_NUMBER markers; a template with more keeps the rest off.
  const int usable = std::min(CounterMarkerCount(), static_cast<int>(IngameRule::COUNTER_MARKER_MAX_NUMBER));
  // The visible count doubles as the index of the next marker to turn on. With 2 showing, index 2
  // comes on, the count becomes 3 and the table for three markers is chosen.
  if (_counterMarkerVisibleCount >= usable) return;
  if (TargetMarker* marker = CounterMarker(_counterMarkerVisibleCount)) {
    Vorn::SetActiveSafe(marker->GetNode(), true);
    marker->FadeIn();
  }
  // The count goes up even if the slot's reference is empty, so later calls move on to the next
  // slot instead of stopping at this one.
  ++_counterMarkerVisibleCount;
  if (std::span<const glm::vec3> table = FormationFor(_counterMarkerVisibleCount, isBossBattle); !table.empty())
    _counterMarkerElementOffsets = table;
  // Straight into the formation while a drag runs, so the new marker never shows at a stale place.
  if (const TargetMarker* dragged = _draggingMarker.Get()) FollowMarker(*dragged);
}

// Counter markers are switched off at the node, unlike the catch marker. With the count back at 0,
// PlaceCounterMarkers moves nothing, even though the last offset table is kept, and the next
// marker added is index 0 again.
void TargetMarkerGroup::HideCounterMarkers() {
  for (const Platform::Ref<TargetMarker>& ref : _rightCounterMarkers) {
    if (TargetMarker* marker = ref.Get()) Vorn::SetActiveSafe(marker->GetNode(), false);
  }
  _counterMarkerVisibleCount = 0;
}

void TargetMarkerGroup::PlaceCounterMarkers(const glm::vec3& center) {
  // The smallest of the three limits keeps both the marker index and the offset index in range,
  // for instance before any table has been chosen, when the offsets are empty and nothing is
  // placed.
  const int count = std::min(
      {_counterMarkerVisibleCount, CounterMarkerCount(), static_cast<int>(_counterMarkerElementOffsets.size())});
  for (int i = 0; i < count; ++i) {
    TargetMarker* marker = CounterMarker(i);
    if (!marker) continue;
    marker->SetCanvasLocalPosition(center + _counterMarkerElementOffsets[static_cast<size_t>(i)] *
                                                IngameRule::COUNTER_MARKER_ADDITIONAL_OFFSET_SCALE);
  }
}

void TargetMarkerGroup::FollowMarker(const TargetMarker& dragged) {
  // The formation hangs up and to the left of the catch marker, where the hand does not cover it.
  PlaceCounterMarkers(dragged.GetNode()->LocalPosition() + IngameRule::COUNTER_MARKER_OFFSET);
}

void TargetMarkerGroup::ShowRapidFireMarker() {
  if (IsUnderResult()) return;
  // Resetting first makes the count 0, so the next call shows exactly the first marker with the
  // boss table for one. If a drag is running, that call places the marker beside the catch marker;
  // the update at the end then moves it to the middle, (540, 960) on a 1080 by 1920 screen.
  HideCounterMarkers();
  AddAndShowCounterMarker(true);
  const glm::ivec2 screen = Platform::Input::ScreenSize();
  UpdateCounterMarkerForRapidFire(glm::vec2(static_cast<float>(screen.x), static_cast<float>(screen.y)) * 0.5f);
}

void TargetMarkerGroup::UpdateCounterMarkerForRapidFire(glm::vec2 touchPosition) {
  const TargetMarker* first = CounterMarker(0);
  if (!first) return;
  // The rapid-fire aim runs faster than the finger; it stops at the screen's edge rather than leaving it.
  glm::vec2 local(0.0f);
  // The point is clamped while still in screen pixels, then converted into the first marker's
  // parent space. That one local point is the centre for all visible markers, so they need to
  // share the same parent space.
  if (!first->ScreenToParentLocal(TargetMarker::ClampToScreen(touchPosition), local)) return;
  PlaceCounterMarkers(glm::vec3(local, 0.0f) + IngameRule::BOSS_CONTROL_MARKER_OFFSET);
}

Platform::Ray TargetMarkerGroup::CounterMarkerPointToRay(int index) const {
  const TargetMarker* marker = CounterMarker(index);
  // Without a marker at this index the result is a default-constructed ray, not an error.
  return marker ? marker->MarkerPointToRay() : Platform::Ray();
}

// --- drag ---

void TargetMarkerGroup::SetEnableDrag(bool isEnable) {
  // The flag goes only to the markers of the current list. A call made before ShowCatchMarkers is
  // dropped, not remembered for later.
  if (!_currentTargetMarkers) return;
  for (const Platform::Ref<TargetMarker>& ref : *_currentTargetMarkers) {
    if (TargetMarker* marker = ref.Get()) marker->SetEnableDrag(isEnable);
  }
}

void TargetMarkerGroup::StartDrag(CharacterPart part, glm::vec2 touchPosition, Platform::Node* adjustTarget) {
  if (!_currentTargetMarkers) return;
  // Forgetting the old marker before the search means that a part with no match leaves no drag
  // running, rather than continuing the previous one. The first match wins.
  _draggingMarker.Reset();
  for (const Platform::Ref<TargetMarker>& ref : *_currentTargetMarkers) {
    TargetMarker* marker = ref.Get();
    if (!marker || marker->Part() != part) continue;
    _draggingMarker = marker;
    marker->StartDrag(touchPosition, adjustTarget);
    FollowMarker(*marker);
    return;
  }
}

void TargetMarkerGroup::UpdateDrag(glm::vec2 touchPosition, Platform::Node* adjustTarget) {
  TargetMarker* marker = _draggingMarker.Get();
  if (!marker) return;
  // The dragged marker has to move first, because FollowMarker reads its node's position; the
  // other way round the formation would trail one update behind.
  marker->UpdateDrag(touchPosition, adjustTarget);
  FollowMarker(*marker);
}

// Neither moves nor hides anything: the markers stay where the last update left them, and the
// methods below return to their results for no drag.
void TargetMarkerGroup::EndDrag() { _draggingMarker.Reset(); }

void TargetMarkerGroup::AdjustTargetFromMarkerPosition(Platform::Node* adjustTarget) const {
  if (const TargetMarker* marker = _draggingMarker.Get()) marker->AdjustTargetFromMarkerPosition(adjustTarget);
}

glm::vec2 TargetMarkerGroup::GetCatchMarkerPosition() const {
  const TargetMarker* marker = _draggingMarker.Get();
  // (0, 0) can also be a real position, so ask IsDragging when the difference matters.
  if (!marker) return glm::vec2(0.0f);
  const glm::vec3 p = marker->GetNode()->Position();
  return {p.x, p.y};
}

int TargetMarkerGroup::RaycastNonAllocFromCatchMarker(std::span<Platform::RaycastHit> results) const {
  const TargetMarker* marker = _draggingMarker.Get();
  return marker ? marker->RaycastNonAllocFromTargetMarker(results) : 0;
}

}  // namespace Project
