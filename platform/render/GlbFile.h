#pragma once
// glTF 2.0 binary files (.glb) to models and back, so that a figure made by the model builder and
// one exported from a 3-D modelling program load the same way.
//
// What is read: the default scene's node tree (names, translation/rotation/scale or a matrix),
// triangle meshes with positions, normals, COLOR_0 and each primitive's material base colour
// (baked into the vertex colours, so a part of several colours stays one mesh and one draw).
// Textures, animations, skins and cameras are left out: figures are articulated part trees that
// the engine's own clips animate. glTF is right-handed and our world is left-handed with the same
// up and forward, so x is mirrored (and the windings with it) on the way in and out; glTF's
// colours are linear light, ours are what the screen shows, so they pass through the sRGB curve.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Model.h"

namespace Platform::Glb {

// Far beyond any low-poly figure; a file past it is refused before it is read.
constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;
// Parts of one model; more is a broken file (or not a figure).
constexpr size_t MAX_NODES = 4096;
// The node tree nests no deeper than a template may.
constexpr int MAX_NODE_DEPTH = 256;

// The model in the bytes of a .glb, or nullptr with error saying what is wrong (the glTF library's
// own words where it found the fault). Never throws.
std::shared_ptr<Model> Read(std::span<const unsigned char> bytes, std::string& error);

struct NamedColor {
  std::string name;
  Color color{1.0f};
};
struct WriteOptions {
  std::string generator = "Counterthrow";
  // Names for the materials of these colours ("Wood", "Steel"), which a modelling program shows;
  // other colours are named by their hex code.
  std::vector<NamedColor> palette;
};

// The .glb bytes of a model: one primitive per colour of a mesh whose triangles are each of one
// colour (the model builder's, and what a modelling program makes of materials), vertex colours
// otherwise. Nothing, with error set, when the model cannot be written (a mesh index out of range).
std::optional<std::vector<unsigned char>> Write(const Model& model, std::string& error,
                                                const WriteOptions& options = {});

}  // namespace Platform::Glb
