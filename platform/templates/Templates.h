#pragma once
// Node templates: node trees stored as JSON under assets/ and instantiated by resource path.
//
// A node is {"name", "layer", "active", "position", "rotation" (Euler degrees), "scale",
// "components": [{"type": "Name", "enabled": true, ...fields}], "children": [...]}. A child may
// instead be {"template": "Other/Path", ...name, transform, active and layer overrides, "components",
// "children"}: a component of a type the referenced root already has overrides the fields it names,
// other components and the children are added. A child {"part": "A/B", ...} adds to a node that is
// already there (a part a ModelRenderer built) instead of making a new one.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Platform {

class Node;
class Scene;

namespace Templates {

// Builds the template under parent (or as a root of the active scene). On any error (missing file,
// bad JSON, unknown component or field, a reference path that resolves to nothing) it logs one error
// naming the file and the node path and returns nullptr; nothing of the tree is left behind.
Node* Instantiate(std::string_view resourcePath, Node* parent = nullptr, std::string* error = nullptr);
// From a document in memory. The shared form keeps the document with the components, which is what
// lets CloneNode copy them; the components of the reference form (the caller keeps the document)
// are left out of clones (nested templates are kept either way).
Node* InstantiateJson(const nlohmann::json& nodeJson, std::string_view sourceName, Node* parent = nullptr,
                      std::string* error = nullptr);
Node* InstantiateJson(std::shared_ptr<const nlohmann::json> document, std::string_view sourceName,
                      Node* parent = nullptr, std::string* error = nullptr);

// Builds every root of a scene file ({"roots": [...]}) into scene. False (with the error logged) when
// the file is missing or broken; the scene is then left empty.
bool BuildScene(std::string_view resourcePath, Scene* scene, std::string* error = nullptr);

}  // namespace Templates
}  // namespace Platform
