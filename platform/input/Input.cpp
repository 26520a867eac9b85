/*
 * Queues raw pointer events per finger and turns them, once a frame, into the phases and key
 * states that the game reads. FeedPointer and FeedKey store what arrives; BeginFrame advances each
 * pointer through its queue, lists the touches by landing order and derives the mouse and key
 * flags. The getters read that result, so their touch, button and key answers stay the same until
 * the next BeginFrame or Reset. All of it lives in one static State.
 */
#include "platform/input/Input.h"

#include <array>

namespace Platform::Input {
namespace {

constexpr int MAX_POINTERS = MAX_TOUCHES + 1;  // fingers plus the mouse
constexpr int QUEUE_SIZE = 32;
constexpr int KEY_COUNT = 16;

struct PendingEvent {
  PointerAction action;
  glm::vec2 position;
};

struct Pointer {
  int id = 0;
  bool used = false;    // slot bound to an id
  // Stays true through the frame that reports Ended or Canceled, so that the game can still read
  // the touch.
  bool active = false;  // in contact
  TouchPhase phase = TouchPhase::Ended;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  long long order = 0;  // when it went down, to keep touches in the order fingers landed
  std::array<PendingEvent, QUEUE_SIZE> queue{};
  int head = 0, count = 0;
};

struct State {
  std::array<Pointer, MAX_POINTERS> pointers{};
  std::array<int, MAX_TOUCHES + 1> touchOrder{};  // indices into pointers, for this frame
  int touchCount = 0;
  glm::vec2 mousePosition{0.0f};
  bool mouseHeld = false, mouseDown = false, mouseUp = false;
  // Presses and releases gather in the pending arrays between frames; BeginFrame moves them into
  // the held and down arrays.
  std::array<bool, KEY_COUNT> keyHeld{}, keyDown{}, keyPendingDown{}, keyPendingUp{};
  glm::ivec2 screen{540, 960};
  long long downCounter = 0;
};

State& S() {
  static State s;
  return s;
}

Pointer* FindPointer(int id, bool create) {
  State& s = S();
  for (auto& p : s.pointers)
    if (p.used && p.id == id) return &p;
  if (!create) return nullptr;
  for (auto& p : s.pointers)
    if (!p.used) {
      // Wipes the last user's queue, phase and position before the slot gets its new id.
      p = Pointer{};
      p.used = true;
      p.id = id;
      return &p;
    }
  return nullptr;  // more fingers than we track: the extra ones are ignored
}

void Advance(Pointer& p) {
  if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) p.active = false;
  if (p.phase == TouchPhase::Began || p.phase == TouchPhase::Moved) p.phase = TouchPhase::Stationary;
  p.delta = glm::vec2(0.0f);
  // Down, Move and Up queued together take two frames: the first stops at Began, the second adds
  // the move to delta and stops at Ended.
  while (p.count > 0) {
    const PendingEvent e = p.queue[p.head];
    if (!p.active) {
      p.head = (p.head + 1) % QUEUE_SIZE;
      --p.count;
      if (e.action != PointerAction::Down) continue;  // moves and lifts of a finger that is not down
      p.active = true;
      p.phase = TouchPhase::Began;
      p.position = e.position;
      p.order = ++S().downCounter;
      return;  // one phase change per frame: a lift waits for the next frame
    }
    if (e.action == PointerAction::Down) return;  // a new press must wait for this one to end
    p.head = (p.head + 1) % QUEUE_SIZE;
    --p.count;
    p.delta += e.position - p.position;
    p.position = e.position;
    if (e.action == PointerAction::Move) {
      p.phase = TouchPhase::Moved;
      continue;
    }
    p.phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    return;
  }
}

}  // namespace

void FeedPointer(int fingerId, PointerAction action, glm::vec2 position) {
  State& s = S();
  if (fingerId == MOUSE_FINGER) s.mousePosition = position;
  // Only a press may claim a slot, so moves and lifts of an unknown finger are dropped;
  // mousePosition was already set above, so a mouse without its button pressed still reports where
  // it is.
  Pointer* p = FindPointer(fingerId, action == PointerAction::Down);
  if (!p) return;
  if (p->count == QUEUE_SIZE) {
    // A flood of moves: keep the newest position in the last queued move.
    PendingEvent& last = p->queue[(p->head + p->count - 1) % QUEUE_SIZE];
    if (last.action == PointerAction::Move && action == PointerAction::Move) last.position = position;
    return;
  }
  p->queue[(p->head + p->count) % QUEUE_SIZE] = {action, position};
  ++p->count;
}

void FeedKey(Key key, bool down) {
  const int k = static_cast<int>(key);
  if (k <= 0 || k >= KEY_COUNT) return;
  (down ? S().keyPendingDown : S().keyPendingUp)[k] = true;
}

void SetScreenSize(int width, int height) { S().screen = {width, height}; }
glm::ivec2 ScreenSize() { return S().screen; }

void BeginFrame() {
  State& s = S();
  for (auto& p : s.pointers) {
    if (!p.used) continue;
    Advance(p);
    // The slot is freed one frame after the end phase, unless the queue already held a new press,
    // which Advance has just started.
    if (!p.active && p.count == 0) p.used = false;
  }
  // Touches in the order the fingers landed.
  s.touchCount = 0;
  for (int i = 0; i < MAX_POINTERS; ++i)
    if (s.pointers[i].used && s.pointers[i].active && s.touchCount < MAX_TOUCHES) s.touchOrder[s.touchCount++] = i;
  // Insertion sort on the landing counter; slot order alone would mislead, since a freed slot is
  // reused by a later finger.
  for (int a = 1; a < s.touchCount; ++a)
    for (int b = a; b > 0 && s.pointers[s.touchOrder[b]].order < s.pointers[s.touchOrder[b - 1]].order; --b)
      std::swap(s.touchOrder[b], s.touchOrder[b - 1]);

  const Pointer* mouse = nullptr;
  for (auto& p : s.pointers)
    if (p.used && p.id == MOUSE_FINGER) mouse = &p;
  s.mouseDown = mouse && mouse->active && mouse->phase == TouchPhase::Began;
  s.mouseUp = mouse && mouse->active && (mouse->phase == TouchPhase::Ended || mouse->phase == TouchPhase::Canceled);
  s.mouseHeld = mouse && mouse->active && !s.mouseUp;
  // Takes the position that Advance reached, so that the mouse and its touch agree even when later
  // events are still queued.
  if (mouse && mouse->active) s.mousePosition = mouse->position;

  for (int k = 0; k < KEY_COUNT; ++k) {
    s.keyDown[k] = s.keyPendingDown[k] && !s.keyHeld[k];
    if (s.keyPendingDown[k]) s.keyHeld[k] = true;
    // A press and release between two frames give keyDown and keyHeld now; the release stays
    // pending and clears keyHeld on the next frame.
    if (s.keyPendingUp[k] && !s.keyDown[k]) s.keyHeld[k] = false;
    s.keyPendingDown[k] = false;
    if (!s.keyDown[k]) s.keyPendingUp[k] = false;
  }
}

void Reset() {
  const glm::ivec2 screen = S().screen;
  S() = State{};
  S().screen = screen;
}

int TouchCount() { return S().touchCount; }

Touch GetTouch(int index) {
  State& s = S();
  Touch t;
  if (index < 0 || index >= s.touchCount) return t;
  const Pointer& p = s.pointers[s.touchOrder[index]];
  // The mouse poses as finger 0.
  t.fingerId = p.id == MOUSE_FINGER ? 0 : p.id;
  t.phase = p.phase;
  t.position = p.position;
  t.deltaPosition = p.delta;
  return t;
}

bool GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
glm::vec3 MousePosition() { return {S().mousePosition, 0.0f}; }

bool GetKey(Key key) {
  const int k = static_cast<int>(key);
  return k > 0 && k < KEY_COUNT && S().keyHeld[k];
}
bool GetKeyDown(Key key) {
  const int k = static_cast<int>(key);
  return k > 0 && k < KEY_COUNT && S().keyDown[k];
}

}  // namespace Platform::Input
