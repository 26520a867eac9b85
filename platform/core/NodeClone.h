#pragma once
// Copies of live nodes: the node, its children and their components, as a second instance of the
// same thing (a list's first row used as the template of the others). A component is copied by its
// recipe, which whoever built it left on it (templates record the authored fields), and then takes
// over what the original gained at run time (CopyStateFrom). References between the copied nodes
// point at the copies; references out of the copied tree keep pointing where they pointed.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

class Component;
class Node;
class CloneContext;

// How a component of one type is made again.
class ComponentRecipe {
 public:
  virtual ~ComponentRecipe() = default;
  // A fresh component of the original's type, not yet configured.
  virtual std::unique_ptr<Component> Create() const = 0;
  // Configures copy (already on its node) as the original was; references it asks for are settled
  // through context.Defer, once every copy exists.
  virtual void Apply(Component& copy, CloneContext& context) const = 0;
};

class CloneContext {
 public:
  // The copy of original when it lies in the copied tree; original itself otherwise.
  Node* MapNode(Node* original) const;
  Component* MapComponent(Component* original) const;
  // Runs once every node and component of the copy exists, before anything of it wakes.
  void Defer(std::function<void()> step) { _deferred.push_back(std::move(step)); }

 private:
  friend Node* CloneNode(const Node& original, Node* parent);
  std::vector<std::pair<const Node*, Node*>> _nodes;
  std::vector<std::pair<const Component*, Component*>> _components;
  std::vector<std::function<void()>> _deferred;
};

// A copy of original under parent (nullptr: beside it, under its parent or among its scene's roots),
// with the original's name, layer, own active flag and local transform, woken as any new node is.
// Components without a recipe (made in code) are left out of the copy.
Node* CloneNode(const Node& original, Node* parent);

}  // namespace Platform
