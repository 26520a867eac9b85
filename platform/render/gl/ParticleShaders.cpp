/*
 * Holds the shaders of two programs: one turns a four-corner quad into a sprite and computes its
 * shape per fragment, the other projects ribbon vertices and softens their edges. The attribute
 * locations must match the pointers the particle drawer sets. Colours leave unmultiplied by alpha,
 * which the blend function applies.
 */
#include "platform/render/gl/ParticleShaders.h"

namespace Platform::Gl::ParticleShaders {

// A streak covers its whole length plus half a size at both ends: size 0.2 and length 1 give a
// half extent of 0.5 + 0.1, reaching 0.1 ahead of the particle and 1.1 behind. When the camera
// looks along the motion the cross product vanishes, and the camera's right vector stands in for
// the side. Adding 0.5 before the int conversion rounds the shape number, so a float slightly
// under 2 still gives 2.
const char* const SPRITE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;      // -1 .. 1
layout(location = 1) in vec4 aPosSize;     // world position, size across
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aStretchRot;  // world streak, rotation (radians)
layout(location = 4) in float aSprite;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
flat out int vSprite;
void main() {
  float halfSize = aPosSize.w * 0.5;
  vec3 center = aPosSize.xyz;
  vec3 world;
  float len = length(aStretchRot.xyz);
  if (len > 1e-4) {
    // A streak: from the particle back along its motion, as wide as the particle, facing the camera.
    vec3 axis = aStretchRot.xyz / len;
    vec3 side = cross(axis, uCameraPos - center);
    float sideLen = length(side);
    side = sideLen > 1e-5 ? side / sideLen : uCameraRight;
    vec3 mid = center - axis * (len * 0.5);
    world = mid + axis * (aCorner.y * (len * 0.5 + halfSize)) + side * (aCorner.x * halfSize);
  } else {
    float c = cos(aStretchRot.w);
    float s = sin(aStretchRot.w);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    world = center + (uCameraRight * r.x + uCameraUp * r.y) * halfSize;
  }
  vUv = aCorner;
  vColor = aColor;
  vSprite = int(aSprite + 0.5);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const SPRITE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vSprite;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  float a;
  vec3 rgb = vColor.rgb;
  if (vSprite == 0) {
    // Soft glow with a hot core: reads as light, not as a flat dot.
    float f = clamp(1.0 - r, 0.0, 1.0);
    a = f * f;
    rgb = mix(rgb, vec3(1.0), 0.35 * f * f * f);
  } else if (vSprite == 1) {
    a = 1.0 - smoothstep(0.82, 1.0, r);
  } else if (vSprite == 2) {
    a = 1.0 - smoothstep(0.04, 0.2, abs(r - 0.78));
  } else if (vSprite == 4) {
    // A chunk or a scrap of cloth: a square whose edges are just soft enough not to shimmer.
    a = 1.0 - smoothstep(0.8, 1.0, max(abs(vUv.x), abs(vUv.y)));
  } else {
    // A five-pointed star from its distance field: straight edges, crisp at any size.
    vec2 p = vUv;
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= 0.95;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, 0.95);
    float d = length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
    a = 1.0 - smoothstep(-0.04, 0.03, d);
    rgb = mix(rgb * 0.8, mix(rgb, vec3(1.0), 0.35), smoothstep(0.0, -0.25, d));
  }
  a *= vColor.a;
  if (a < 0.004) discard;
  fragColor = vec4(rgb, a);
}
)";

// Positions arrive in world space, so the ribbon's width and facing must already be built into the
// vertices.
const char* const TRAIL_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// vUv.y is 0 along the middle and -1 or 1 at the edges. Alpha is full where across reaches 0.7,
// which is up to 0.3 from the middle, and fades to nothing at the edge.
const char* const TRAIL_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  // Soft edges across the ribbon; bright along its middle.
  float across = 1.0 - abs(vUv.y);
  float a = smoothstep(0.0, 0.7, across) * vColor.a;
  if (a < 0.004) discard;
  fragColor = vec4(mix(vColor.rgb, vec3(1.0), 0.3 * across * across), a);
}
)";

}  // namespace Platform::Gl::ParticleShaders
