/*
 * Collects named parts and turns them into a model with one node per part, in the order added. A
 * part's index is therefore also its node's index, and a parent must be added before its children.
 */
#include "tools/model-builder/PartTree.h"

#include "platform/core/MathUtil.h"

namespace ModelBuilder {

int PartTree::Add(std::string name, int parent, const glm::vec3& position, const glm::vec3& eulerDegrees) {
  _parts.push_back(Part{std::move(name), parent, position, eulerDegrees, {}});
  return static_cast<int>(_parts.size() - 1);
}

std::shared_ptr<Platform::Model> PartTree::Build(std::string& error) const {
  auto model = std::make_shared<Platform::Model>();
  for (size_t i = 0; i < _parts.size(); ++i) {
    const Part& p = _parts[i];
    Platform::ModelNode node;
    node.name = p.name;
    node.position = p.position;
    node.rotation = Platform::Math::Euler(p.euler);
    if (!p.shapes.Empty()) {
      std::string meshError;
      Platform::MeshPtr mesh = Platform::Mesh::Create(p.name, p.shapes.Data(), &meshError);
      if (!mesh) {
        error = "part '" + p.name + "': " + meshError;
        return nullptr;
      }
      // Taken before the push, so it is the new mesh's index. Parts without shapes add none, so
      // the two counts drift: in TestFigure, LeftArm is node 6 but mesh 5.
      node.mesh = static_cast<int>(model->meshes.size());
      model->meshes.push_back({std::move(mesh), true});
    }
    model->nodes.push_back(std::move(node));
    if (p.parent == ROOT)
      model->roots.push_back(static_cast<int>(i));
    else
      model->nodes[static_cast<size_t>(p.parent)].children.push_back(static_cast<int>(i));
  }
  return model;
}

}  // namespace ModelBuilder
