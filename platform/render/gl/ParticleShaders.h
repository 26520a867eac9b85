#pragma once
// GLSL ES 3.00 sources of the particle pass.
namespace Platform::Gl::ParticleShaders {
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;
extern const char* const TRAIL_VERTEX;
extern const char* const TRAIL_FRAGMENT;
}  // namespace Platform::Gl::ParticleShaders
