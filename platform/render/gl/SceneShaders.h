#pragma once
// The scene's two programs: the lit body and the inverted-hull outline. Both read the mesh's
// vertices and the per-instance stream (model matrix, colour, outline colour, outline width and
// emission) at the attribute locations below.
#include <string>

namespace Platform::Gl::SceneShaders {

enum Attribute : unsigned {
  POSITION = 0,
  NORMAL = 1,
  OutlineNormal = 2,
  VertexColor = 3,
  MODEL = 4,  // four columns: 4..7
  InstanceColor = 8,
  InstanceOutlineColor = 9,
  InstanceParams = 10,
  PART = 11,  // a merged figure's part index (RigMesh.h)
};

// The stage sources below carry no #version line; this puts it on, with SMOOTH defined for the
// program that shades with vertex normals (the other shades flat), and RIG for the programs that
// draw a whole figure of up to rigParts parts from uniforms.
std::string Source(const char* body, bool smooth = false, int rigParts = 0);

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const OUTLINE_VERTEX;
extern const char* const OUTLINE_FRAGMENT;

}  // namespace Platform::Gl::SceneShaders
