#pragma once
// The state of one template build: the file's log, the references still to resolve, and how deep
// the tree has grown.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/templates/ContentLog.h"

namespace Platform {

class Node;
struct TemplateBuild;

// What a component's reader needs of the template around it: references resolve from refRoot.
struct TemplateSite {
  TemplateBuild* build = nullptr;
  Node* refRoot = nullptr;
  Node* node = nullptr;
};

struct TemplateBuild {
  // Children and nested templates together; far deeper than any figure or stage, shallow enough that
  // building the tree (which recurses) never runs out of stack.
  static constexpr int MAX_NODE_DEPTH = 256;

  struct PendingReference {
    Node* refRoot;
    std::string file;    // the file that holds the field (a nested template's own)
    ContentPlace place;  // the field that asked, for messages
    std::string path;
    std::function<bool(Node*)> assign;
  };
  explicit TemplateBuild(std::string file) : log(std::move(file)) {}

  ContentLog log;  // swapped for a nested template's own while that is built
  ContentLog* current = &log;
  // The document being read (a nested template's own while that is built): components keep their
  // entries of it as recipes for copies.
  std::shared_ptr<const nlohmann::json> document;
  std::vector<PendingReference> references;
  // The top nodes of the file: a scene's roots, or a template's one root. A path "/Name/Child"
  // starts at the top node called Name, which is how one scene root points at another.
  std::vector<Node*> topNodes;
  int nodeDepth = 0;
  int templateDepth = 0;

  bool Failed() const { return current->Failed(); }
  // A problem with a node as a whole (no field of its own).
  void Fail(const std::string& nodePath, const std::string& message);
};

}  // namespace Platform
