#include "platform/render/gl/InterfaceShaders.h"

namespace Platform::Gl::InterfaceShaders {

const char* const VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec3 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied: sprites are stored that way, and it keeps soft edges free of dark fringes.
// Each mode samples only the texture it needs, with derivatives taken before the branch so mipmap
// selection stays defined: the interface covers the whole screen several times over (backgrounds,
// panels, the fader), and on a software renderer every texture fetch of every pixel counts - a flat
// colour fetches nothing.
const char* const FRAGMENT = R"(#version 300 es
precision highp float;
uniform sampler2D uSprite;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
in vec3 vParams;
out vec4 outColor;
const float ON_EDGE = 128.0 / 255.0;
const float UNITS_PER_PIXEL = 16.0 / 255.0;
void main() {
  vec2 dx = dFdx(vUv);
  vec2 dy = dFdy(vUv);
  vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
  float mode = vParams.x;
  if (mode < 0.5) {
    outColor = textureGrad(uSprite, vUv, dx, dy) * color;
  } else if (mode < 1.5) {
    float field = textureGrad(uFont, vUv, dx, dy).r;
    float distance = (field - ON_EDGE) / UNITS_PER_PIXEL;  // baked pixels, positive inside
    float coverage = clamp((distance - vParams.z) * vParams.y + 0.5, 0.0, 1.0);
    outColor = color * coverage;
  } else {
    outColor = color;
  }
}
)";

}  // namespace Platform::Gl::InterfaceShaders
