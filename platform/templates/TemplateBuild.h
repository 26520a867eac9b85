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
  std::string error;
  int depth = 0;

  bool Failed() const { return !error.empty(); }
  void Fail(const std::string& nodePath, const std::string& message);
};

}  // namespace Platform
