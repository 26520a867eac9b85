#include "platform/templates/Templates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/TemplateBuild.h"
#include "platform/templates/TemplateRecipe.h"

namespace Platform {

void TemplateBuild::Fail(const std::string& nodePath, const std::string& message) {
  current->Error(current->Top(nodePath), message);
}

namespace Templates {
namespace {

// Applied separately to node depth and to template depth, because a file whose root is itself a
// template reference goes deeper without adding a child level.
constexpr int MAX_DEPTH = TemplateBuild::MAX_NODE_DEPTH;

// A scale so small in any axis that the node is gone (0, -0, or below a millionth).
bool Vanishes(const glm::vec3& scale) {
  return !(std::fabs(scale.x) >= 1e-6f && std::fabs(scale.y) >= 1e-6f && std::fabs(scale.z) >= 1e-6f);
}

// Name, layer, active flag and transform: what both a node and a template override may set.
void ApplyNodeBasics(FieldReader& f, Node* node) {
  std::string name;
  if (f.Read("name", name)) node->SetName(name);
  int layer = 0;
  if (f.Read("layer", layer, Between(0, 31))) node->SetLayer(layer);
  bool active = true;
  if (f.Read("active", active)) node->SetActive(active);
  glm::vec3 v(0.0f);
  if (f.Read("position", v)) node->SetLocalPosition(v);
  glm::quat q(1, 0, 0, 0);
  if (f.Read("rotation", q)) node->SetLocalRotation(q);
  // One number scales evenly.
  if (FieldValue scale = f.Value("scale")) {
    float s = 1.0f;
    if (scale.IsNumber() ? scale.Get(s) : scale.Get(v)) {
      const glm::vec3 applied = scale.IsNumber() ? glm::vec3(s) : v;
      // Flattened to nothing, a node draws nothing and none of its colliders can be hit: an enemy so
      // made could never be beaten and its section never won.
      if (Vanishes(applied))
        f.Error("scale",
                "is 0 (or nearly) in an axis: the node and everything below it would vanish and could never be hit");
      else
        node->SetLocalScale(applied);
    }
  }
}

std::unique_ptr<Node> BuildNode(const nlohmann::json& j, TemplateBuild& build, Node* refRoot,
                                const std::string& parentPath);
bool BuildComponents(const FieldValue& list, TemplateBuild& build, Node* refRoot, Node* node, const std::string& path,
                     bool overrideExisting = false);
bool BuildChildren(const FieldValue& children, TemplateBuild& build, Node* refRoot, Node* node,
                   const std::string& path);

std::unique_ptr<Node> BuildTemplateReference(const nlohmann::json& j, TemplateBuild& build, Node* refRoot,
                                             const std::string& parentPath) {
  ContentLog& log = *build.current;
  const std::string where = parentPath.empty() ? "(root)" : parentPath;
  std::string path;
  if (!FieldValue(j, log.Top(where)).Key("template").Get(path)) return nullptr;
  if (build.templateDepth >= MAX_DEPTH) {
    build.Fail(where, fmt::format("templates nested deeper than {} levels (a template that includes itself?) at '{}'",
                                  MAX_DEPTH, path));
    return nullptr;
  }
  std::string error;
  auto json = Resources::LoadJson(path, &error);
  if (!json) {
    build.Fail(where, error);
    return nullptr;
  }
  ContentLog inner(ContentLog::ResourceFile(path));
  build.current = &inner;
  std::shared_ptr<const nlohmann::json> outerDocument = std::exchange(build.document, json);
  ++build.templateDepth;
  std::unique_ptr<Node> node = BuildNode(*json, build, nullptr, "");
  --build.templateDepth;
  build.document = std::move(outerDocument);
  build.current = &log;
  if (inner.Failed()) {
    log.Raise(inner.FirstError());
    return nullptr;
  }
  if (!node) return nullptr;
  // The overrides belong to the node the reference became, under the name it ends up with.
  std::string name = node->Name();
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  const std::string nodePath = parentPath.empty() ? name : parentPath + "/" + name;
  FieldReader f(FieldValue(j, log.Top(nodePath)), "a template reference");
  f.Value("template");
  ApplyNodeBasics(f, node.get());
  // A reference may add components and children of its own; a component of a type the referenced
  // root already carries overrides the fields it names instead (a stage's enemy is a character
  // template with its own section, group and route). Their paths are the outer template's.
  const FieldValue components = f.Value("components");
  const FieldValue children = f.Value("children");
  f.CheckAllRead();
  if (build.Failed()) return nullptr;
  if (!refRoot) refRoot = node.get();
  if (components && !BuildComponents(components, build, refRoot, node.get(), nodePath, true)) return nullptr;
  if (children && !BuildChildren(children, build, refRoot, node.get(), nodePath)) return nullptr;
  return build.Failed() ? nullptr : std::move(node);
}

// {"part": "Hips/Chest"}: the node is one a component of the parent already built (a model's part),
// and the entry adds to it (transform and layer overrides, components, children) instead of making a
// sibling of the same name. This is how a figure's template puts bodies and joints on its limbs.
bool ExtendPart(const nlohmann::json& j, TemplateBuild& build, Node* refRoot, Node* parent,
                const std::string& parentPath) {
  ContentLog& log = *build.current;
  std::string partPath;
  if (!FieldValue(j, log.Top(parentPath)).Key("part").Get(partPath)) return false;
  // Only nodes already under parent can be found, so a part entry must come after whatever builds
  // that part.
  Node* part = partPath.empty() ? nullptr : parent->Find(partPath);
  if (!part) {
    build.Fail(parentPath,
               fmt::format("part '{}' is not among the nodes built so far (is the model there?)", partPath));
    return false;
  }
  const std::string path = parentPath + "/" + partPath;
  FieldReader f(FieldValue(j, log.Top(path)), "a part");
  f.Value("part");
  ApplyNodeBasics(f, part);
  const FieldValue components = f.Value("components");
  const FieldValue children = f.Value("children");
  f.CheckAllRead();
  if (build.Failed()) return false;
  // overrideExisting stays false here, so a component type the part already has is added again
  // rather than overridden.
  if (components && !BuildComponents(components, build, refRoot, part, path)) return false;
  if (children && !BuildChildren(children, build, refRoot, part, path)) return false;
  return !build.Failed();
}

// The component of that type already on the node, for a template reference to override.
Component* ExistingOfType(const Node* node, std::string_view typeName) {
  for (size_t i = 0; i < node->ComponentCount(); ++i)
    if (Component* c = node->GetComponentAt(i); c->TypeName() == typeName) return c;
  return nullptr;
}

// The entry (aliasing the document, which stays alive with it) is what a clone of the component
// reads again; an override adds its own entry after those of the template it overrides.
void RememberRecipe(Component& component, const std::string& typeName, const TemplateBuild& build,
                    const nlohmann::json& entry, Node* refRoot) {
  if (!build.document) return;
  TemplateRecipe::Entry recipeEntry{std::shared_ptr<const nlohmann::json>(build.document, &entry),
                                    build.current->File(), Ref<Node>(refRoot)};
  const auto* existing = dynamic_cast<const TemplateRecipe*>(component.Recipe().get());
  if (existing)
    component.SetRecipe(existing->With(std::move(recipeEntry)));
  else
    component.SetRecipe(
        std::make_shared<const TemplateRecipe>(typeName, std::vector<TemplateRecipe::Entry>{std::move(recipeEntry)}));
}

bool BuildComponents(const FieldValue& list, TemplateBuild& build, Node* refRoot, Node* node, const std::string& path,
                     bool overrideExisting) {
  ContentLog& log = *build.current;
  if (!list.IsArray()) return list.Expected("a list"), false;
  const TemplateSite site{&build, refRoot, node};
  // Each existing component is overridden once: a second entry of its type would quietly win over the
  // first, and a reader of the file would believe either.
  std::vector<const Component*> overridden;
  for (size_t i = 0; i < list.Size(); ++i) {
    const nlohmann::json& cj = list.Item(i).Json();
    const auto type = cj.is_object() ? cj.find("type") : cj.end();
    if (!cj.is_object() || type == cj.end() || !type->is_string()) {
      build.Fail(path, fmt::format("component {}: every component needs a \"type\" text", i));
      return false;
    }
    const std::string typeName = type->get<std::string>();
    Component* existing = overrideExisting ? ExistingOfType(node, typeName) : nullptr;
    if (existing) {
      if (std::find(overridden.begin(), overridden.end(), existing) != overridden.end()) {
        build.Fail(path, fmt::format("component {}: a second override of '{}' in one reference; one entry a type", i,
                                     typeName));
        return false;
      }
      overridden.push_back(existing);
    }
    std::unique_ptr<Component> c = existing ? nullptr : ComponentRegistry::Create(typeName);
    if (!existing && !c) {
      build.Fail(path, fmt::format("unknown component type '{}'", typeName));
      return false;
    }
    ContentPlace place = log.Top(path, typeName + ".");
    place.site = &site;
    const FieldValue entry(cj, place);
    bool enabled = true;
    if (FieldValue en = entry.Key("enabled")) {
      if (!en.Get(enabled)) return false;
      (existing ? existing : c.get())->SetEnabled(enabled);
    }
    // An override reads only the fields it names; the others keep the referenced template's values.
    Component* raw = existing ? existing : node->AttachComponent(std::move(c));
    FieldReader reader(entry, typeName);
    reader.Reserve("type");
    reader.Reserve("enabled");
    try {
      raw->ReadFields(reader);
    } catch (const std::exception& e) {
      // Game code reading raw JSON may still throw; the template fails, the game does not.
      log.Error(place, fmt::format("{}: {}", typeName, e.what()));
    }
    reader.CheckAllRead();
    if (build.Failed()) return false;
    RememberRecipe(*raw, typeName, build, cj, refRoot);
  }
  return true;
}

// Returns the detached node with its whole subtree, or null with the reason in the current log. A
// null refRoot makes this node the one its subtree's references resolve from.
std::unique_ptr<Node> BuildNode(const nlohmann::json& j, TemplateBuild& build, Node* refRoot,
                                const std::string& parentPath) {
  ContentLog& log = *build.current;
  const std::string where = parentPath.empty() ? "(root)" : parentPath;
  if (!j.is_object()) {
    build.Fail(where, "a node must be a JSON object");
    return nullptr;
  }
  if (build.nodeDepth >= MAX_DEPTH) {
    build.Fail(where, fmt::format("children nested deeper than {} levels", MAX_DEPTH));
    return nullptr;
  }
  if (j.contains("template")) return BuildTemplateReference(j, build, refRoot, parentPath);

  std::string name = "Node";
  // The name is read ahead of the other fields because the path used in their messages contains
  // it; ApplyNodeBasics reads it again.
  if (FieldValue n = FieldValue(j, log.Top(where)).Key("name"); n && !n.Get(name)) return nullptr;
  auto node = Node::CreateDetached(name);
  if (!refRoot) refRoot = node.get();
  const std::string path = parentPath.empty() ? node->Name() : parentPath + "/" + node->Name();

  FieldReader f(FieldValue(j, log.Top(path)), "a node");
  ApplyNodeBasics(f, node.get());
  const FieldValue components = f.Value("components");
  const FieldValue children = f.Value("children");
  f.CheckAllRead();
  if (build.Failed()) return nullptr;

  // Components go first: they may create nodes that a "part" entry among the children looks up.
  if (components && !BuildComponents(components, build, refRoot, node.get(), path)) return nullptr;
  if (children && !BuildChildren(children, build, refRoot, node.get(), path)) return nullptr;
  if (build.Failed()) return nullptr;
  return node;
}

bool BuildChildren(const FieldValue& children, TemplateBuild& build, Node* refRoot, Node* node,
                   const std::string& path) {
  if (!children.IsArray()) {
    children.Expected("a list");
    return false;
  }
  // Needed besides the check in BuildNode, since nested "part" entries reach this point without
  // passing through BuildNode.
  if (build.nodeDepth >= MAX_DEPTH) {
    build.Fail(path, fmt::format("children nested deeper than {} levels", MAX_DEPTH));
    return false;
  }
  ++build.nodeDepth;
  for (const auto& childJson : children.Json()) {
    if (childJson.is_object() && childJson.contains("part")) {
      if (!ExtendPart(childJson, build, refRoot, node, path)) break;
      continue;
    }
    std::unique_ptr<Node> child = BuildNode(childJson, build, refRoot, path);
    if (!child) break;
    // Attaching under a detached parent links the child without waking anything.
    Node::Attach(std::move(child), node);
  }
  // Failures break out of the loop rather than return, so the counter is lowered on that path too;
  // the log then decides the result.
  --build.nodeDepth;
  return !build.Failed();
}

// Runs after the tree is complete, so a field may refer to a node that comes later in the file.
// Stops at the first reference that cannot be resolved.
bool ResolveReferences(TemplateBuild& build) {
  for (auto& r : build.references) {
    const std::string& p = r.path;
    Node* target = nullptr;
    if (!p.empty() && p[0] == '/') {
      // For "/HUD/Score" slash is 4, so top is "HUD" and Find gets "Score"; for "/HUD" there is no
      // second slash and the top node itself is the target.
      const size_t slash = p.find('/', 1);
      const std::string top = p.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
      for (Node* n : build.topNodes)
        if (n->Name() == top) {
          target = slash == std::string::npos ? n : n->Find(p.substr(slash + 1));
          break;
        }
    } else {
      // An empty path or "." means refRoot itself; other paths are looked up from it.
      target = (p.empty() || p == ".") ? r.refRoot : r.refRoot->Find(p);
    }
    if (!target) {
      // A nested file's log no longer exists here, so the message is formatted with the file name
      // kept in the reference.
      build.log.Raise(
          ContentLog::Format(r.file, r.place, fmt::format("refers to '{}', which is not in the template", p)));
      return false;
    }
    if (!r.assign(target)) {
      build.log.Raise(
          ContentLog::Format(r.file, r.place, fmt::format("refers to '{}', which lacks the component it needs", p)));
      return false;
    }
  }
  build.references.clear();
  return true;
}

void Report(const TemplateBuild& build, std::string* error) {
  Log::Errorf("Template load failed: {}", build.log.FirstError());
  if (error) *error = build.log.FirstError();
}

// Builds with every exception the JSON library or a component may throw turned into the file's error.
template <class F>
bool Guarded(TemplateBuild& build, F&& step) {
  // ok stays false when step throws. An exception can also leave current pointing to a nested log
  // that unwinding has destroyed, so it is set back before Failed() reads it.
  bool ok = false;
  if (!build.log.Guard([&] { ok = step(); })) build.current = &build.log;
  return ok && !build.Failed();
}

}  // namespace

namespace {

Node* Build(const nlohmann::json& nodeJson, std::shared_ptr<const nlohmann::json> document, std::string_view sourceName,
            Node* parent, std::string* error) {
  TemplateBuild build{std::string(sourceName)};
  build.document = std::move(document);
  std::unique_ptr<Node> root;
  const bool built = Guarded(build, [&] {
    root = BuildNode(nodeJson, build, nullptr, "");
    if (root) build.topNodes.push_back(root.get());
    return root && !build.Failed() && ResolveReferences(build);
  });
  if (!built) {
    Report(build, error);
    return nullptr;  // the detached tree is freed here without any life-cycle call
  }
  return Node::Attach(std::move(root), parent);
}

}  // namespace

Node* InstantiateJson(const nlohmann::json& nodeJson, std::string_view sourceName, Node* parent, std::string* error) {
  return Build(nodeJson, nullptr, sourceName, parent, error);
}

Node* InstantiateJson(std::shared_ptr<const nlohmann::json> document, std::string_view sourceName, Node* parent,
                      std::string* error) {
  if (!document) return nullptr;
  const nlohmann::json& nodeJson = *document;
  return Build(nodeJson, std::move(document), sourceName, parent, error);
}

Node* Instantiate(std::string_view resourcePath, Node* parent, std::string* error) {
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    Log::Errorf("Template load failed: {}", loadError);
    if (error) *error = loadError;
    return nullptr;
  }
  return InstantiateJson(std::move(json), ContentLog::ResourceFile(resourcePath), parent, error);
}

bool BuildScene(std::string_view resourcePath, Scene* scene, std::string* error) {
  std::string loadError;
  auto json = Resources::LoadJson(resourcePath, &loadError);
  TemplateBuild build{ContentLog::ResourceFile(resourcePath)};
  build.document = json;
  if (!json) {
    build.log.Raise(loadError);
    Report(build, error);
    return false;
  }
  std::vector<std::unique_ptr<Node>> roots;
  const bool built = Guarded(build, [&] {
    FieldReader file(FieldValue(*json, build.log.Top()), "a scene file");
    const FieldValue list = file.Value("roots");
    if (!json->is_object() || !list || !list.IsArray()) {
      build.log.Error(build.log.Top(), "a scene file needs a \"roots\" list");
      return false;
    }
    file.CheckAllRead();
    for (const auto& rj : list.Json()) {
      std::unique_ptr<Node> root = BuildNode(rj, build, nullptr, "");
      if (!root || build.Failed()) return false;
      build.topNodes.push_back(root.get());
      roots.push_back(std::move(root));
    }
    return !build.Failed() && ResolveReferences(build);
  });
  if (!built) {
    Report(build, error);
    return false;
  }
  for (auto& r : roots) Node::Attach(std::move(r), nullptr, scene);
  return true;
}

}  // namespace Templates
}  // namespace Platform
