#pragma once
// The triangle meshes of a glTF file, read the way GlbFile.h describes: every accessor checked
// against its buffer before a byte of it is touched, since the library that parses the file trusts
// the offsets it finds there.
#include <string>
#include "platform/render/TinyGltf.h"

#include "platform/render/Model.h"

namespace Platform::GlbMeshes {

// glTF mesh index as one of our meshes (its primitives merged, mirrored into our space), in out.
// A mesh with no triangles at all (points or lines only) gives out.mesh == nullptr and no error.
// False with error set when the data is broken.
bool Convert(const tinygltf::Model& file, int index, ModelMesh& out, std::string& error);

}  // namespace Platform::GlbMeshes
