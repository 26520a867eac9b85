#pragma once
// A node of the scene graph: a name, a layer, an active flag, a transform relative to its parent,
// ordered children and the components that give it behaviour. Nodes own their children and their
// components; a scene owns its root nodes.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform {

class Scene;

class Node final : public Object {
 public:
  // A new active node at the origin: under parent, or a root of the active scene.
  static Node* Create(std::string name, Node* parent = nullptr);
  // A node outside every scene, for building a tree before it goes live: components added to it wait
  // for their Awake until the tree is attached.
  static std::unique_ptr<Node> CreateDetached(std::string name);
  // Puts a detached tree under parent (or as a root of scene, or of the active scene) and wakes it.
  static Node* Attach(std::unique_ptr<Node> node, Node* parent, Scene* scene = nullptr);
  ~Node() override;

  // Changes whenever any node gains or loses a parent or a component, a component is switched on or
  // off, or a node's activity in its hierarchy changes. Answers derived from the shape of the tree
  // (which body a collider moves with) stay cached until it moves.
  static uint64_t StructureEpoch();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Scene* GetScene() const { return _scene; }

  // --- hierarchy ---
  Node* Parent() const { return _parent; }
  // Moves this node under parent (nullptr: a root of the parent's scene, or of its own scene).
  // With worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Node* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return _children.size(); }
  Node* GetChild(size_t index) const { return _children[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Direct child by name, or a descendant by a path "A/B/C"; nullptr if missing.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node* ancestor) const;
  Node* Root();
  // The path from the top of the tree, "Root/Child/Leaf", for messages.
  std::string PathName() const;

  // --- transform ---
  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const;  // +z of the node in world space
  glm::vec3 Right() const;    // +x
  glm::vec3 Up() const;       // +y
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const glm::vec3& eulerDegrees);  // about the node's own axes
  // Changes whenever the world transform of this node may have changed; renderers and physics use it
  // to skip unchanged nodes.
  uint32_t TransformVersion() const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  size_t ComponentCount() const { return _components.size(); }
  Component* GetComponentAt(size_t i) const { return _components[i].get(); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
  }
  // This node first, then its descendants depth first in child order. Inactive nodes are skipped
  // unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This node first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  explicit Node(std::string name);

  void MarkTransformDirty();
  void UpdateWorldCache() const;
  bool ParentActive() const;
  void RefreshActivation();
  void CollectActivationChange(bool parentActive, std::vector<Ref<Node>>& changed);
  void ForceTransformDirty();
  std::unique_ptr<Node> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  static void TouchStructure();

  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  // true once placed in an active scene tree
  Scene* _scene = nullptr;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  mutable glm::mat4 _localToWorld{1.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 _lossyScale{1.0f};
  mutable bool _worldDirty = true;
  mutable uint32_t _transformVersion = 1;
};

}  // namespace Platform
