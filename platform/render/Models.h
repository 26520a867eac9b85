#pragma once
// Models by resource path: "Ingame/Models/Weapon_002" is assets/Ingame/Models/Weapon_002.glb (GlbFile.h), read
// once and shared while anything shows it; a budget of models no longer shown stays read as well.
// Instantiate turns a model into nodes: one per part, named as in the file, each part with a mesh
// drawn by a MeshRenderer of its own, so code and templates find "Body/RightArm/weapon_001" by path
// and an animator's clips move the parts like any other nodes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace Platform {
class Node;
}

namespace Platform::Models {

// The model, or nullptr with error naming the file and what is wrong with it. Logs nothing, so the
// caller words what the failure costs.
ModelPtr Load(std::string_view resourcePath, std::string& error);
// Forgets every loaded model (tests; content changed while the game runs).
void ClearCache();
// How messages name a model's file: "assets/Ingame/Models/Weapon_002.glb".
std::string ResourceFile(std::string_view resourcePath);

// Builds the model's nodes under parent (nullptr: as roots of the active scene) and returns the
// nodes of the model's roots. Every part shows material (nullptr: a plain white one of its own,
// which leaves the model's colours as they are); a part that needs its own colour asks its
// renderer for a copy (MeshRenderer::GetMaterial). Parts built under a node that is not in a scene
// yet wake with it.
std::vector<Node*> Instantiate(const Model& model, Node* parent, const MaterialPtr& material = nullptr);
// Load and Instantiate; a model that cannot be loaded is one warning naming the file, and nothing
// is built.
std::vector<Node*> Instantiate(std::string_view resourcePath, Node* parent, const MaterialPtr& material = nullptr);

}  // namespace Platform::Models
