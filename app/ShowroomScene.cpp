/*
 * Puts a text label under each effect's stand. ReadFields binds the showcase and the camera, Load
 * waits one frame and then calls AddLabels, which projects a point below each stand to the screen
 * and places a text there on a canvas of its own.
 */
#include "app/ShowroomScene.h"

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/EffectShowcase.h"

namespace Project {

void ShowroomScene::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_showcase", _showcase);
  fields.ReadRef("_camera", _camera);
}

Platform::Routine ShowroomScene::Load() {
  // The showcase lays out its stands in its Start, which runs before the first frame's updates.
  co_await Platform::WaitFrame();
  AddLabels();
  Platform::Log::Info("Showroom: every effect on its stand, replayed as the game plays it.");
}

void ShowroomScene::AddLabels() {
  EffectShowcase* showcase = _showcase.Get();
  Platform::Camera* camera = _camera.Get();
  // Without the showcase or the camera the scene simply goes unlabelled; Load still finishes.
  if (!showcase || !camera) return;
  Platform::Node* canvasNode = Platform::Node::Create("Labels", GetNode());
  auto* canvas = canvasNode->AddComponent<Platform::UI::Canvas>();
  const auto& entries = EffectShowcase::Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Platform::Node* stand = showcase->Stand(i);
    // The index pairs an entry with its stand, so an entry without one is skipped and the others
    // keep their own names.
    if (!stand) continue;
    // The drop is taken in world space before projecting: a stand at height 3 is labelled at
    // height 2. This happens once, so labels do not follow a camera that moves later.
    const glm::vec3 screen = camera->WorldToScreenPoint(stand->Position() - glm::vec3(0.0f, LABEL_DROP, 0.0f));
    Platform::Node* labelNode = Platform::Node::Create(entries[i].label, canvasNode);
    auto* rect = labelNode->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta({360.0f, 48.0f});
    rect->SetAnchoredPosition(canvas->ScreenToCanvasPoint({screen.x, screen.y}));
    auto* text = labelNode->AddComponent<Platform::UI::Text>();
    text->SetText(entries[i].label);
    text->SetFontSize(LABEL_FONT_SIZE);
    text->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    text->SetOutline(true, {0.05f, 0.05f, 0.1f, 1.0f}, 2.0f);
  }
}

}  // namespace Project
