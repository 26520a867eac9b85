#pragma once
// Shows a model (Models.h) on its node: the model's parts become children of the node, named as in
// the file, so a template's references and the game's code reach "Body/RightArm/weapon_001" from
// the node, and each part with a mesh is drawn by a MeshRenderer of its own. Template fields:
//   "model": a model's resource path ("Ingame/Models/Weapon_002" is assets/Ingame/Models/Weapon_002.glb)
//   "material": see MaterialJson.h; every part shows it (default: plain white, which leaves the
//               model's own colours as they are); "_Color" tints and "_OutlineWidth" outlines
// The parts are built while the template is read, before the node's own children, so components
// and references of the same template can find them. A model that cannot be loaded costs one
// warning naming the file, and the node stays without parts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace Platform {

class MeshRenderer;
class Node;

class ModelRenderer final : public Component {
 public:
  std::string_view TypeName() const override { return "ModelRenderer"; }
  void ReadFields(FieldReader& fields) override;

  // Builds the model's parts under the node, in place of the parts of an earlier model (which are
  // destroyed at the end of the frame). nullptr only takes the old parts away.
  void SetModel(ModelPtr model, const MaterialPtr& material = nullptr);
  const ModelPtr& GetModel() const { return _model; }

  // The nodes built for the model's roots, and the renderers of every part with a mesh, in the
  // model's order. A part destroyed since reads as empty.
  const std::vector<Ref<Node>>& Roots() const { return _roots; }
  const std::vector<Ref<MeshRenderer>>& Parts() const { return _parts; }

 private:
  ModelPtr _model;
  std::vector<Ref<Node>> _roots;
  std::vector<Ref<MeshRenderer>> _parts;
};

}  // namespace Platform
