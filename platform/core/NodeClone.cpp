/*
 * Builds the copy as a detached tree, so no component wakes while it is half made. Nodes are
 * copied first, then components are created and configured, then deferred steps and run-time state
 * follow, when every original can be mapped to its copy. Attaching the finished tree wakes it.
 */
#include "platform/core/NodeClone.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"

namespace Platform {

Node* CloneContext::MapNode(Node* original) const {
  // Originals outside the copied tree are not in the list and come back unchanged.
  const auto it = std::find_if(_nodes.begin(), _nodes.end(), [original](const auto& p) { return p.first == original; });
  return it != _nodes.end() ? it->second : original;
}

Component* CloneContext::MapComponent(Component* original) const {
  const auto it =
      std::find_if(_components.begin(), _components.end(), [original](const auto& p) { return p.first == original; });
  return it != _components.end() ? it->second : original;
}

namespace {

std::unique_ptr<Node> CopyTree(const Node& original, std::vector<std::pair<const Node*, Node*>>& nodes) {
  std::unique_ptr<Node> copy = Node::CreateDetached(original.Name());
  copy->SetLayer(original.Layer());
  copy->SetActive(original.ActiveSelf());
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  nodes.emplace_back(&original, copy.get());
  // The parent copy is still detached, so this Attach wakes nothing.
  for (size_t i = 0; i < original.ChildCount(); ++i) Node::Attach(CopyTree(*original.GetChild(i), nodes), copy.get());
  return copy;
}

}  // namespace

Node* CloneNode(const Node& original, Node* parent) {
  CloneContext context;
  std::unique_ptr<Node> root = CopyTree(original, context._nodes);
  for (const auto& [from, to] : context._nodes) {
    for (size_t i = 0; i < from->ComponentCount(); ++i) {
      const Component* component = from->GetComponentAt(i);
      if (component->IsDestroyed()) continue;
      const ComponentRecipe* recipe = component->Recipe().get();
      if (!recipe) {
        Log::Debugf("CloneNode: '{}' has a component made in code; the copy goes without it", from->PathName());
        continue;
      }
      Component* copy = to->AttachComponent(recipe->Create());
      // Keeping the recipe lets the copy be cloned in turn.
      copy->SetRecipe(component->Recipe());
      recipe->Apply(*copy, context);
      copy->SetEnabled(component->Enabled());
      context._components.emplace_back(component, copy);
    }
  }
  for (const auto& step : context._deferred) step();
  // A separate pass, so state that refers to another component can be mapped whatever the order of
  // copying.
  for (const auto& [from, to] : context._components) to->CopyStateFrom(*from, context);
  Node* under = parent ? parent : original.Parent();
  // For a root original with no parent given, under is null and the copy joins the original's
  // scene, which need not be the active one.
  return Node::Attach(std::move(root), under, under ? nullptr : original.GetScene());
}

}  // namespace Platform
