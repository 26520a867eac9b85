#pragma once
// A model as code builds it: named parts in a tree, each placed relative to its parent (a joint
// where clips will turn it: a shoulder, a knee) and holding the shapes drawn with it.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Model.h"
#include "tools/model-builder/ShapeBuilder.h"

namespace ModelBuilder {

class PartTree {
 public:
  static constexpr int ROOT = -1;

  // A new part under parent (ROOT for a root of the model); its index.
  int Add(std::string name, int parent, const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f));
  // The shapes of part, in the part's own space.
  ShapeBuilder& Shapes(int part) { return _parts[static_cast<size_t>(part)].shapes; }
  size_t Count() const { return _parts.size(); }

  // The engine's model of the tree: one mesh per part with shapes, parts in the order they were
  // added. Nothing, with error set, when a part's shapes make no mesh.
  std::shared_ptr<Platform::Model> Build(std::string& error) const;

 private:
  struct Part {
    std::string name;
    int parent;
    glm::vec3 position;
    glm::vec3 euler;
    ShapeBuilder shapes;
  };
  std::vector<Part> _parts;
};

}  // namespace ModelBuilder
