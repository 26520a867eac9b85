#pragma once
// The state of one template build: where we are (for messages), the references still to resolve and
// the first error met.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class Node;

struct TemplateBuild {
  struct PendingReference {
    Node* refRoot;
    std::string ownerPath;  // node path of the component that asked, for messages
    std::string key;
    std::string path;
    std::function<bool(Node*)> assign;
  };
  std::string sourceName;  // the resource path of the file being built
  std::vector<PendingReference> references;
  // The top nodes of the file: a scene's roots, or a template's one root. A path "/Name/Child"
  // starts at the top node called Name, which is how one scene root points at another.
  std::vector<Node*> topNodes;
  std::string error;
  int depth = 0;

  bool Failed() const { return !error.empty(); }
  void Fail(const std::string& nodePath, const std::string& message);
};

}  // namespace Platform
