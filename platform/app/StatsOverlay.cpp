/*
 * Builds a text label on a canvas of its own and replaces its text with each line passed to Show.
 * When no world exists, the constructor leaves both references empty, and Show and the destructor
 * then do nothing.
 */
#include "platform/app/StatsOverlay.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {
constexpr int SORT_ORDER = 32000;  // above the game's dialogs and the ad cards
constexpr float FONT_SIZE = 26.0f;
constexpr float MARGIN = 12.0f;
const glm::vec2 LABEL_SIZE{1056.0f, 200.0f};
}  // namespace

StatsOverlay::StatsOverlay() {
  if (!World::Exists()) return;
  Node* root = Node::Create("StatsOverlay");
  DontDestroyOnLoad(root);
  root->AddComponent<UI::Canvas>()->SetSortOrder(SORT_ORDER);
  Node* labelNode = Node::Create("Label", root);
  auto* rect = labelNode->AddComponent<UI::RectTransform>();
  // Anchors and pivot all sit at the top left corner (0, 1), so the offset (12, -12) moves the
  // label inwards, right and down.
  rect->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
  rect->SetPivot(glm::vec2(0.0f, 1.0f));
  rect->SetSizeDelta(LABEL_SIZE);
  rect->SetAnchoredPosition(glm::vec2(MARGIN, -MARGIN));
  auto* label = labelNode->AddComponent<UI::Text>();
  label->SetFontSize(FONT_SIZE);
  label->SetColor(Color(1.0f, 1.0f, 0.6f, 1.0f));
  label->SetOutline(true, Color(0.0f, 0.0f, 0.0f, 1.0f), 2.0f);
  label->SetText("stats: first figures in a few seconds");
  _root = root;
  _label = label;
}

StatsOverlay::~StatsOverlay() {
  if (Node* root = _root.Get(); root && World::Exists()) World::Instance().Destroy(root);
}

void StatsOverlay::Show(const std::string& line) {
  UI::Text* label = _label.Get();
  if (!label) return;
  std::string text;
  text.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    // Near the end compare sees fewer than three characters and cannot match. In "a | b" the match
    // at index 1 moves i to 3, the loop steps to 4, and the text becomes "a", a line break, "b".
    if (line.compare(i, 3, " | ") == 0) {
      text += '\n';
      i += 2;
    } else {
      text += line[i];
    }
  }
  label->SetText(std::move(text));
}

}  // namespace Platform
