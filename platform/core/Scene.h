#pragma once
// A loaded scene: a name and its root nodes. Scenes are loaded and unloaded through SceneLoader.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Node;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  bool IsLoaded() const { return _loaded; }
  size_t RootCount() const { return _roots.size(); }
  Node* GetRoot(size_t i) const { return _roots[i].get(); }
  void GetRootNodes(std::vector<Node*>& out) const;

 private:
  friend class Node;
  friend class World;
  std::string _name;
  bool _loaded = true;
  bool _unloading = false;
  std::vector<std::unique_ptr<Node>> _roots;
};

}  // namespace Platform
