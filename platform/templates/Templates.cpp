#include "platform/templates/Templates.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/TemplateBuild.h"

namespace Platform::Templates {
namespace {

constexpr int MAX_NESTING = 16;

bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
  if (j.is_number()) {
    out = glm::vec3(j.get<float>());
    return true;
  }
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Name, layer, active flag and transform: what both a node and a template override may set.
void ApplyNodeBasics(const nlohmann::json& j, Node* node, TemplateBuild& build, const std::string& path) {
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string())
      node->SetName(it->get<std::string>());
    else
      build.Fail(path, "'name' must be a text");
  }
  if (auto it = j.find("layer"); it != j.end()) {
    if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32)
      node->SetLayer(it->get<int>());
    else
      build.Fail(path, "'layer' must be a whole number from 0 to 31");
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean())
      node->SetActive(it->get<bool>());
    else
      build.Fail(path, "'active' must be true or false");
  }
  glm::vec3 v;
  if (auto it = j.find("position"); it != j.end()) {
    if (ReadVec3(*it, v) && !it->is_number())
      node->SetLocalPosition(v);
    else
      build.Fail(path, "'position' must be [x, y, z]");
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    if (ReadVec3(*it, v) && !it->is_number())
      node->SetLocalRotation(Math::Euler(v));
    else if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
             (*it)[2].is_number() && (*it)[3].is_number())
      node->SetLocalRotation(glm::normalize(
          glm::quat((*it)[3].get<float>(), (*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>())));
    else
      build.Fail(path, "'rotation' must be Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  }
  if (auto it = j.find("scale"); it != j.end()) {
    if (ReadVec3(*it, v))
      node->SetLocalScale(v);
    else
      build.Fail(path, "'scale' must be [x, y, z] or one number");
  }
}

std::unique_ptr<Node> BuildNode(const nlohmann::json& j, TemplateBuild& build, Node* refRoot,
                                const std::string& parentPath);

std::unique_ptr<Node> BuildTemplateReference(const nlohmann::json& j, TemplateBuild& build,
                                             const std::string& parentPath) {
  const std::string where = parentPath.empty() ? "(root)" : parentPath;
  if (!j["template"].is_string()) {
    build.Fail(where, "'template' must be a resource path");
    return nullptr;
  }
  const std::string path = j["template"].get<std::string>();
  if (build.depth >= MAX_NESTING) {
    build.Fail(where, fmt::format("templates nested deeper than {} (a template that includes itself?) at '{}'",
                                  MAX_NESTING, path));
    return nullptr;
  }
  std::string error;
  auto json = Resources::LoadJson(path, &error);
  if (!json) {
    build.Fail(where, error);
    return nullptr;
  }
  const std::string outerSource = build.sourceName;
  build.sourceName = path;
  ++build.depth;
  std::unique_ptr<Node> node = BuildNode(*json, build, nullptr, "");
  --build.depth;
  build.sourceName = outerSource;
  if (!node) return nullptr;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "template" && k != "name" && k != "layer" && k != "active" && k != "position" &&
        k != "rotation" && k != "scale") {
      build.Fail(where, fmt::format("a template reference has no key '{}'", k));
      return nullptr;
    }
  }
  ApplyNodeBasics(j, node.get(), build, where);
  return node;
}

std::unique_ptr<Node> BuildNode(const nlohmann::json& j, TemplateBuild& build, Node* refRoot,
                                const std::string& parentPath) {
  if (!j.is_object()) {
    build.Fail(parentPath.empty() ? "(root)" : parentPath, "a node must be a JSON object");
    return nullptr;
  }
  if (j.contains("template")) return BuildTemplateReference(j, build, parentPath);

  std::string name = j.value("name", std::string("Node"));
  if (auto it = j.find("name"); it != j.end() && !it->is_string()) name = "Node";
  auto node = Node::CreateDetached(name);
  if (!refRoot) refRoot = node.get();
  const std::string path = parentPath.empty() ? node->Name() : parentPath + "/" + node->Name();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "name" && k != "layer" && k != "active" && k != "position" && k != "rotation" && k != "scale" &&
        k != "components" && k != "children") {
      build.Fail(path, fmt::format("a node has no key '{}'", k));
      return nullptr;
    }
  }
  ApplyNodeBasics(j, node.get(), build, path);

  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      build.Fail(path, "'components' must be a list");
      return nullptr;
    }
    for (const auto& cj : *it) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        build.Fail(path, "every component needs a \"type\" text");
        return nullptr;
      }
      const std::string type = cj["type"].get<std::string>();
      std::unique_ptr<Component> c = ComponentRegistry::Create(type);
      if (!c) {
        build.Fail(path, fmt::format("unknown component type '{}'", type));
        return nullptr;
      }
      if (auto en = cj.find("enabled"); en != cj.end()) {
        if (!en->is_boolean()) {
          build.Fail(path, fmt::format("{}.enabled must be true or false", type));
          return nullptr;
        }
        c->SetEnabled(en->get<bool>());
      }
      Component* raw = node->AttachComponent(std::move(c));
      FieldReader reader(cj, build, refRoot, node.get(), type, path);
      try {
        raw->ReadFields(reader);
      } catch (const std::exception& e) {
        build.Fail(path, fmt::format("{}: {}", type, e.what()));
      }
      reader.CheckAllRead();
      if (build.Failed()) return nullptr;
    }
  }

  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      build.Fail(path, "'children' must be a list");
      return nullptr;
    }
    for (const auto& childJson : *it) {
      std::unique_ptr<Node> child = BuildNode(childJson, build, refRoot, path);
      if (!child) return nullptr;
      // Attaching under a detached parent links the child without waking anything.
      Node::Attach(std::move(child), node.get());
    }
  }
  if (build.Failed()) return nullptr;
  return node;
}

bool ResolveReferences(TemplateBuild& build) {
  for (auto& r : build.references) {
    const std::string& p = r.path;
    Node* target = nullptr;
    if (!p.empty() && p[0] == '/') {
      const size_t slash = p.find('/', 1);
      const std::string top = p.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
      for (Node* n : build.topNodes)
        if (n->Name() == top) {
          target = slash == std::string::npos ? n : n->Find(p.substr(slash + 1));
          break;
        }
    } else {
      target = (p.empty() || p == ".") ? r.refRoot : r.refRoot->Find(p);
    }
    if (!target) {
      build.Fail(r.ownerPath, fmt::format("{} refers to '{}', which is not in the template", r.key, p));
      return false;
    }
    if (!r.assign(target)) {
      build.Fail(r.ownerPath, fmt::format("{} refers to '{}', which lacks the component it needs", r.key, p));
      return false;
    }
  }
  build.references.clear();
  return true;
}

void Report(const TemplateBuild& build, std::string* error) {
  Log::Errorf("Template load failed: {}", build.error);
  if (error) *error = build.error;
}

}  // namespace

Node* InstantiateJson(const nlohmann::json& nodeJson, std::string_view sourceName, Node* parent, std::string* error) {
  TemplateBuild build;
  build.sourceName = std::string(sourceName);
  std::unique_ptr<Node> root = BuildNode(nodeJson, build, nullptr, "");
  if (root) build.topNodes.push_back(root.get());
  if (!root || build.Failed() || !ResolveReferences(build)) {
    Report(build, error);
    return nullptr;  // the detached tree is freed here without any life-cycle call
  }
  return Node::Attach(std::move(root), parent);
}

Node* Instantiate(std::string_view resourcePath, Node* parent, std::string* error) {
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    Log::Errorf("Template load failed: {}", loadError);
    if (error) *error = loadError;
    return nullptr;
  }
  return InstantiateJson(*json, resourcePath, parent, error);
}

bool BuildScene(std::string_view resourcePath, Scene* scene, std::string* error) {
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  TemplateBuild build;
  build.sourceName = std::string(resourcePath);
  if (!json) {
    build.error = loadError;
    Report(build, error);
    return false;
  }
  if (!json->is_object() || !json->contains("roots") || !(*json)["roots"].is_array()) {
    build.Fail("(scene)", "a scene file needs a \"roots\" list");
    Report(build, error);
    return false;
  }
  std::vector<std::unique_ptr<Node>> roots;
  for (const auto& rj : (*json)["roots"]) {
    std::unique_ptr<Node> root = BuildNode(rj, build, nullptr, "");
    if (!root || build.Failed()) {
      Report(build, error);
      return false;
    }
    build.topNodes.push_back(root.get());
    roots.push_back(std::move(root));
  }
  if (!ResolveReferences(build)) {
    Report(build, error);
    return false;
  }
  for (auto& r : roots) Node::Attach(std::move(r), nullptr, scene);
  return true;
}

}  // namespace Platform::Templates
