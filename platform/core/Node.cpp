/*
 * Keeps ownership, activity and transforms of the scene graph consistent as nodes are made, moved,
 * switched and destroyed. A node placed in the tree goes into the list that owns it (its parent's
 * children or a scene's roots). Its subtree then gets the scene pointer, has its cached transforms
 * marked dirty and has its activation refreshed, in that order, so callbacks see the finished
 * state. World transforms are computed on demand: a setter stores a local value and marks the
 * subtree dirty, and a reader rebuilds the cache through the ancestors.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/routine/RoutineScheduler.h"

namespace Platform {
namespace {
uint64_t g_structureEpoch = 1;
}  // namespace

uint64_t Node::StructureEpoch() { return g_structureEpoch; }
void Node::TouchStructure() { ++g_structureEpoch; }

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  TouchStructure();
  // Children first, then components, so a component never outlives the node it points at.
  _children.clear();
  _components.clear();
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
  return std::unique_ptr<Node>(new Node(std::move(name)));
}

Node* Node::Create(std::string name, Node* parent) { return Attach(CreateDetached(std::move(name)), parent); }

// With a parent, the scene argument is ignored and the parent's scene is used. Under a parent that
// is itself detached the scene stays null, so nothing wakes until the top of that tree is
// attached.
Node* Node::Attach(std::unique_ptr<Node> node, Node* parent, Scene* scene) {
  Node* raw = node.get();
  TouchStructure();
  if (parent) {
    raw->_parent = parent;
    parent->_children.push_back(std::move(node));
    raw->SetSceneRecursive(parent->_scene);
  } else {
    if (!scene) scene = World::Instance().ActiveScene();
    if (!scene) scene = World::Instance().PersistentScene();
    scene->_roots.push_back(std::move(node));
    raw->SetSceneRecursive(scene);
  }
  raw->ForceTransformDirty();
  raw->RefreshActivation();
  return raw;
}

void Node::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

bool Node::ParentActive() const {
  if (_parent) return _parent->_activeInHierarchy;
  // A root is active while its scene is loaded. A detached top node has neither parent nor scene,
  // so its tree stays asleep.
  return _scene != nullptr && _scene->IsLoaded();
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActivation();
}

// Settles the flags of the subtree before any callback runs, listing parents before children. If a
// parent is switched on with child A on and child B off, the list gets the parent and A; B stays
// false and is skipped with everything below it.
void Node::CollectActivationChange(bool parentActive, std::vector<Ref<Node>>& changed) {
  const bool now = parentActive && _activeSelf;
  if (now == _activeInHierarchy) return;  // the subtree below keeps its state too
  _activeInHierarchy = now;
  TouchStructure();
  changed.emplace_back(this);
  for (auto& c : _children) c->CollectActivationChange(now, changed);
}

// The list holds Refs because a callback may destroy nodes still waiting in it. The scratch lists
// and depth are static and unlocked, so calls must stay on one thread.
void Node::RefreshActivation() {
  // Callbacks may activate other nodes; each nesting level gets its own scratch list, reused.
  static std::array<std::vector<Ref<Node>>, 16> scratch;
  static size_t depth = 0;
  std::vector<Ref<Node>> local;
  std::vector<Ref<Node>>& changed = *(depth < scratch.size() ? &scratch[depth] : &local);
  changed.clear();
  CollectActivationChange(ParentActive(), changed);
  if (changed.empty()) return;
  ++depth;
  World& world = World::Instance();
  for (size_t i = 0; i < changed.size(); ++i) {
    Node* n = changed[i].Get();
    if (!n) continue;
    // Read now, not when the list was built: an earlier callback may have switched this node
    // again. The nested refresh has then done its share, and the _awoken and _onEnableCalled flags
    // keep calls from being repeated.
    const bool active = n->_activeInHierarchy;
    // Indexed, with size() read each time, because a callback may add components to this node and
    // so invalidate iterators.
    for (size_t k = 0; k < n->_components.size(); ++k) {
      Component* c = n->_components[k].get();
      if (c->_destroyed) continue;
      if (active) {
        if (!c->_awoken) {
          c->_awoken = true;
          c->Awake();
          if (!changed[i].Get() || !n->_activeInHierarchy) break;
        }
        if (c->_enabled && !c->_onEnableCalled) {
          c->_onEnableCalled = true;
          world.OnComponentActivated(c);
          c->OnEnable();
        }
      } else {
        if (c->_onEnableCalled) {
          c->_onEnableCalled = false;
          world.OnComponentDeactivated(c);
          c->OnDisable();
        }
        // Outside the test above, so routines of a disabled component, which gets no OnDisable
        // here, stop too.
        world.Routines().StopAll(c);
      }
      if (!changed[i].Get()) break;
    }
  }
  --depth;
  changed.clear();
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_node = this;
  TouchStructure();
  _components.push_back(std::move(component));
  if (_activeInHierarchy) {
    c->_awoken = true;
    c->Awake();
    // Awake may have disabled or destroyed the component or switched the node off. It may also
    // have switched the node off and on again, in which case the nested refresh already called
    // OnEnable and _onEnableCalled is set.
    if (c->_enabled && _activeInHierarchy && !c->_destroyed && !c->_onEnableCalled) {
      c->_onEnableCalled = true;
      World::Instance().OnComponentActivated(c);
      c->OnEnable();
    }
  }
  return c;
}

// --- hierarchy ---

std::unique_ptr<Node> Node::DetachFromParent() {
  // Needs a parent or a scene, since one of their lists owns the node. _scene keeps its old value
  // until the caller sets a new one.
  std::vector<std::unique_ptr<Node>>& list = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  _parent = nullptr;
  TouchStructure();
  return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == _parent && (parent || _scene)) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a loop
  // The world pose is read before the move, while the old parent chain still defines it.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  Scene* scene = _scene;
  // A detached top node is owned by a unique_ptr outside the tree, so there is no list to take it
  // from and the call changes nothing. Attach brings such a node in.
  std::unique_ptr<Node> self = _scene || _parent ? DetachFromParent() : nullptr;
  if (!self) return;
  if (parent) {
    _parent = parent;
    parent->_children.push_back(std::move(self));
    SetSceneRecursive(parent->_scene);
  } else {
    if (!scene) scene = World::Instance().ActiveScene();
    scene->_roots.push_back(std::move(self));
    SetSceneRecursive(scene);
  }
  ForceTransformDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the parent's
    // scale is 0, the world value is stored as it is, avoiding a division by zero.
    SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z});
  }
  RefreshActivation();
}

int Node::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after removal: moving A to 2 in [A, B, C, D] gives [B,
// C, A, D]. Values out of range go to the nearest end.
void Node::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  const int from = SiblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<Node> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

// An empty path gives this node itself. Each step takes the first child of that name and never
// backs up: if two children are called A and only the second has a B, "A/B" finds nothing.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Node* next = nullptr;
    for (const auto& c : cur->_children)
      if (c->_name == part) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = _parent; n; n = n->_parent)
    if (n == ancestor) return true;
  return false;
}

Node* Node::Root() {
  Node* n = this;
  while (n->_parent) n = n->_parent;
  return n;
}

std::string Node::PathName() const {
  std::string path = _name;
  for (const Node* n = _parent; n; n = n->_parent) path.insert(0, n->_name + "/");
  return path;
}

// --- transform ---

void Node::ForceTransformDirty() {
  // Does not stop at dirty nodes, so every version in the subtree moves, and a clean node put
  // under a dirty parent becomes dirty as MarkTransformDirty expects.
  _worldDirty = true;
  ++_transformVersion;
  for (auto& c : _children) c->ForceTransformDirty();
}

void Node::MarkTransformDirty() {
  // A dirty node always has dirty descendants (they recompute through it), so we can stop here.
  if (_worldDirty) return;
  _worldDirty = true;
  ++_transformVersion;
  for (auto& c : _children) c->MarkTransformDirty();
}

void Node::UpdateWorldCache() const {
  if (!_worldDirty) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  if (_parent) {
    _parent->UpdateWorldCache();
    _localToWorld = _parent->_localToWorld * local;
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    // Multiplied per axis, ignoring rotation between the nodes; the matrix holds the exact
    // combined result.
    _lossyScale = _parent->_lossyScale * _localScale;
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
    _lossyScale = _localScale;
  }
  _worldDirty = false;
}

uint32_t Node::TransformVersion() const {
  // Clears the dirty flag so that the next change counts. Otherwise a caller could read 6 from a
  // dirty node, a second move would stop early in MarkTransformDirty, and the version would still
  // be 6.
  UpdateWorldCache();
  return _transformVersion;
}

void Node::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkTransformDirty();
}
void Node::SetLocalRotation(const glm::quat& q) {
  _localRotation = glm::normalize(q);
  MarkTransformDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkTransformDirty();
}
glm::vec3 Node::LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
void Node::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(Math::Euler(d)); }

glm::vec3 Node::Position() const {
  UpdateWorldCache();
  return glm::vec3(_localToWorld[3]);
}
glm::quat Node::Rotation() const {
  UpdateWorldCache();
  return _worldRotation;
}
glm::vec3 Node::LossyScale() const {
  UpdateWorldCache();
  return _lossyScale;
}

// Converts to the parent's space first: with a parent at x = 10 and scale 2, world x = 14 is
// stored as local x = 2.
void Node::SetPosition(const glm::vec3& p) {
  if (_parent)
    SetLocalPosition(glm::vec3(glm::inverse(_parent->LocalToWorldMatrix()) * glm::vec4(p, 1.0f)));
  else
    SetLocalPosition(p);
}
void Node::SetRotation(const glm::quat& q) {
  if (_parent)
    SetLocalRotation(glm::inverse(_parent->Rotation()) * q);
  else
    SetLocalRotation(q);
}
void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}
glm::vec3 Node::EulerAngles() const { return Math::ToEuler(Rotation()); }
void Node::SetEulerAngles(const glm::vec3& d) { SetRotation(Math::Euler(d)); }

glm::vec3 Node::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
  SetRotation(Math::LookRotation(target - Position(), up));
}

// Multiplying on the right turns about the node's own axes; on the left it would turn about the
// parent's.
void Node::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(_localRotation * Math::Euler(eulerDegrees)); }

const glm::mat4& Node::LocalToWorldMatrix() const {
  UpdateWorldCache();
  return _localToWorld;
}
glm::mat4 Node::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Uses the rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Node::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Node::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

}  // namespace Platform
