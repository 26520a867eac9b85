#pragma once
// GLSL ES 3.00 sources of the interface pass: screen-pixel triangles (position, uv, colour, and the
// vertex mode with its distance-field scale and edge) shaded as sprite, glyph or plain colour.
namespace Platform::Gl::InterfaceShaders {

enum Attribute : unsigned {
  POSITION = 0,
  UV = 1,
  COLOR = 2,
  PARAMS = 3,  // mode, distance-field scale, distance-field edge
};

// Sprites sample this unit, glyphs the font page on the next one.
constexpr int SPRITE_UNIT = 0;
constexpr int FONT_UNIT = 1;

extern const char* const VERTEX;
extern const char* const FRAGMENT;

}  // namespace Platform::Gl::InterfaceShaders
