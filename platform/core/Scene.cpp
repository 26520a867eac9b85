/*
 * Holds a scene's root nodes; GetRootNodes replaces the caller's list with pointers the scene
 * still owns.
 */
#include "platform/core/Scene.h"

#include "platform/core/Node.h"

namespace Platform {

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() { _roots.clear(); }

void Scene::GetRootNodes(std::vector<Node*>& out) const {
  out.clear();
  for (const auto& r : _roots) out.push_back(r.get());
}

}  // namespace Platform
