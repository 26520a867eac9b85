#include "platform/render/gl/SceneShaders.h"

#include <string>

namespace Platform::Gl::SceneShaders {

// Normals go through the model matrix divided by each axis' squared scale: for a rotation times a
// scale that is exactly the inverse transpose, which keeps stretched boxes and limbs lit right
// without a matrix inverse per vertex.
// A batch reads each instance's values from the instance stream; a figure drawn whole (RIG) reads
// its part's from an array of uniforms, seven vectors a part, picked by the vertex's part index. A
// part the figure's draw leaves out (params.z 0) goes outside the clip volume, so its triangles are
// dropped before any pixel.
#define CT_INSTANCE_INPUTS                                                               \
  "#ifdef RIG\n"                                                                         \
  "layout(location = 11) in float a_part;\n"                                             \
  "uniform vec4 u_parts[RIG_PARTS * 7];\n"                                               \
  "int PartBase() { return int(a_part + 0.5) * 7; }\n"                                   \
  "mat4 InstanceModel() {\n"                                                             \
  "  int b = PartBase();\n"                                                              \
  "  return mat4(u_parts[b], u_parts[b + 1], u_parts[b + 2], u_parts[b + 3]);\n"         \
  "}\n"                                                                                  \
  "vec4 InstanceColor() { return u_parts[PartBase() + 4]; }\n"                           \
  "vec4 InstanceOutlineColor() { return u_parts[PartBase() + 5]; }\n"                    \
  "vec4 InstanceParams() { return u_parts[PartBase() + 6]; }\n"                          \
  "bool PartShown() { return InstanceParams().z > 0.5; }\n"                              \
  "#else\n"                                                                              \
  "layout(location = 4) in vec4 i_model0;\n"                                             \
  "layout(location = 5) in vec4 i_model1;\n"                                             \
  "layout(location = 6) in vec4 i_model2;\n"                                             \
  "layout(location = 7) in vec4 i_model3;\n"                                             \
  "layout(location = 8) in vec4 i_color;\n"                                              \
  "layout(location = 9) in vec4 i_outlineColor;\n"                                       \
  "layout(location = 10) in vec4 i_params;\n"                                            \
  "mat4 InstanceModel() { return mat4(i_model0, i_model1, i_model2, i_model3); }\n"      \
  "vec4 InstanceColor() { return i_color; }\n"                                           \
  "vec4 InstanceOutlineColor() { return i_outlineColor; }\n"                             \
  "vec4 InstanceParams() { return i_params; }\n"                                         \
  "bool PartShown() { return true; }\n"                                                  \
  "#endif\n"                                                                             \
  "vec3 WorldNormal(mat4 model, vec3 n) {\n"                                             \
  "  vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),\n" \
  "                 dot(model[2].xyz, model[2].xyz));\n"                                 \
  "  vec3 w = mat3(model) * (n / max(s2, vec3(1e-12)));\n"                               \
  "  return w * inversesqrt(max(dot(w, w), 1e-20));\n"                                   \
  "}\n"

#define CT_FOG                                                                                    \
  "uniform vec3 u_fog;\n" /* x: on, y: start, z: end */                                           \
  "uniform vec3 u_fogColor;\n"                                                                    \
  "vec3 ApplyFog(vec3 c, vec3 worldPos) {\n"                                                      \
  "  if (u_fog.x < 0.5) return c;\n"                                                              \
  "  float d = length(u_cameraPos - worldPos);\n"                                                 \
  "  return mix(c, u_fogColor, clamp((d - u_fog.y) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0));\n" \
  "}\n"

std::string Source(const char* body, bool smooth, int rigParts) {
  std::string source = "#version 300 es\n";
  if (smooth) source += "#define SMOOTH 1\n";
  if (rigParts > 0) source += "#define RIG 1\n#define RIG_PARTS " + std::to_string(rigParts) + "\n";
  return source + body;
}

const char* const LIT_VERTEX =
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 1) in vec3 a_normal;\n"
    "layout(location = 3) in vec4 a_color;\n" CT_INSTANCE_INPUTS
    "uniform mat4 u_viewProj;\n"
    "out vec3 v_worldPos;\n"
    "#ifdef SMOOTH\n"
    "out vec3 v_normal;\n"
    "#endif\n"
    "out vec4 v_color;\n"
    "out float v_emission;\n"
    "void main() {\n"
    "  mat4 model = InstanceModel();\n"
    "  vec4 world = model * vec4(a_position, 1.0);\n"
    "  v_worldPos = world.xyz;\n"
    "#ifdef SMOOTH\n"
    "  v_normal = WorldNormal(model, a_normal);\n"
    "#endif\n"
    "  v_color = a_color * InstanceColor();\n"
    "  v_emission = clamp(InstanceParams().y, 0.0, 1.0);\n"
    "  gl_Position = PartShown() ? u_viewProj * world : vec4(2.0, 2.0, 2.0, 1.0);\n"
    "}\n";

// Light for bright low-poly shapes: a hemisphere of sky and ground light so no face goes black, one
// sun, and a soft rim that lifts silhouettes off the sky. Flat shading takes each triangle's own
// normal from the screen-space slope of its position, so any mesh reads faceted without split
// vertices (and the vertex stage skips the normals altogether).
const char* const LIT_FRAGMENT =
    "precision highp float;\n"
    "in vec3 v_worldPos;\n"
    "#ifdef SMOOTH\n"
    "in vec3 v_normal;\n"
    "#endif\n"
    "in vec4 v_color;\n"
    "in float v_emission;\n"
    "uniform vec3 u_cameraPos;\n"
    "uniform vec3 u_sunDir;\n"  // the way the sunlight travels
    "uniform vec3 u_sunColor;\n"
    "uniform vec3 u_sky;\n"
    "uniform vec3 u_ground;\n"
    "uniform vec4 u_rim;\n"  // rgb: colour, a: strength
    "uniform float u_rimPower;\n" CT_FOG
    "out vec4 o_color;\n"
    "void main() {\n"
    "  vec3 toEye = normalize(u_cameraPos - v_worldPos);\n"
    "#ifdef SMOOTH\n"
    "  vec3 n = normalize(v_normal);\n"
    "#else\n"
    "  vec3 n = normalize(cross(dFdx(v_worldPos), dFdy(v_worldPos)));\n"
    "  if (dot(n, toEye) < 0.0) n = -n;\n"
    "#endif\n"
    "  vec3 albedo = v_color.rgb;\n"
    "  float sun = max(dot(n, -u_sunDir), 0.0);\n"
    "  vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);\n"
    "  vec3 lit = albedo * (ambient + u_sunColor * sun);\n"
    // The rim is for silhouettes: faces turned up (floors, roofs) seen edge-on would wash out.
    "  float rim = pow(1.0 - max(dot(n, toEye), 0.0), u_rimPower) * (1.0 - max(n.y, 0.0));\n"
    "  lit += u_rim.rgb * (rim * u_rim.a);\n"
    "  vec3 c = mix(lit, albedo, v_emission);\n"
    "  o_color = vec4(ApplyFog(c, v_worldPos), v_color.a);\n"
    "}\n";

// The hull: the mesh's back faces pushed out along the welded normals by the outline width in world
// units, drawn in the outline colour behind the body, so only a rim around the silhouette shows.
const char* const OUTLINE_VERTEX =
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 2) in vec3 a_outlineNormal;\n" CT_INSTANCE_INPUTS
    "uniform mat4 u_viewProj;\n"
    "out vec3 v_worldPos;\n"
    "out vec4 v_color;\n"
    "void main() {\n"
    "  mat4 model = InstanceModel();\n"
    "  vec4 params = InstanceParams();\n"
    "  vec4 world = model * vec4(a_position, 1.0);\n"
    "  world.xyz += WorldNormal(model, a_outlineNormal) * params.x;\n"
    "  v_worldPos = world.xyz;\n"
    "  vec4 outline = InstanceOutlineColor();\n"
    "  v_color = vec4(outline.rgb, outline.a * InstanceColor().a);\n"
    "  bool shown = PartShown() && params.x > 0.0;\n"
    "  gl_Position = shown ? u_viewProj * world : vec4(2.0, 2.0, 2.0, 1.0);\n"
    "}\n";

const char* const OUTLINE_FRAGMENT =
    "precision highp float;\n"
    "in vec3 v_worldPos;\n"
    "in vec4 v_color;\n"
    "uniform vec3 u_cameraPos;\n" CT_FOG
    "out vec4 o_color;\n"
    "void main() {\n"
    "  o_color = vec4(ApplyFog(v_color.rgb, v_worldPos), v_color.a);\n"
    "}\n";

#undef CT_INSTANCE_INPUTS
#undef CT_FOG

}  // namespace Platform::Gl::SceneShaders
