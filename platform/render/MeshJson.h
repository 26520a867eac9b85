#pragma once
// Meshes as content gives them. A template's "mesh" field (and a mesh resource file) takes one of:
//   "box"                                  a primitive by name (see Primitives.h)
//   {"primitive": "capsule"}               the same, spelled out
//   {"resource": "Ingame/Meshes/Axe"}      a mesh file assets/Ingame/Meshes/Axe.json, loaded once
//   {"vertices": [...], "indices": [...],  inline data: vertices as [[x, y, z], ...] or flat
//    "normals": [...], "colors": [...]}    [x, y, z, ...]; normals the same; colours [r, g, b(, a)]
// Identical inline data (a template instantiated forty times) gives one shared mesh, so the copies
// still draw as one batch.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace Platform {
class FieldValue;
}

namespace Platform::MeshJson {

// The mesh v describes, or nullptr with the problem (and where in the data) reported at v's place.
MeshPtr Read(const FieldValue& v);
// The same for a value that is not part of a file; error says what is wrong.
MeshPtr Parse(const nlohmann::json& j, std::string& error);
// A mesh file by resource path, cached while anyone holds the mesh.
MeshPtr LoadResource(std::string_view resourcePath, std::string& error);

}  // namespace Platform::MeshJson
