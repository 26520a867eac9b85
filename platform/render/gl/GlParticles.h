#pragma once
// The particle pass with OpenGL ES 3.0: one instanced draw of a camera-facing quad per run of
// sprites with the same blending, and one triangle draw per run of trail ribbons. The sprite shapes
// (soft glow, disc, ring, star, square) are made in the fragment shader, so no texture is needed.
// Depth is tested against the scene but not written, so effects sit in the world without cutting
// holes in each other.
#include <cstddef>

#include "platform/render/gl/GlProgram.h"

namespace Platform {
class ParticleBatch;
struct ParticleView;
}  // namespace Platform

namespace Platform::Gl {

class ParticleDrawer {
 public:
  // Builds its programs and buffers on the first batch with anything in it. A program that does not
  // build is logged once; effects are then not drawn.
  void Draw(const ParticleBatch& batch, const ParticleView& view);
  // Frees the GL objects; call while the context still exists.
  void Destroy();

 private:
  bool EnsureCreated();
  void BindSpriteInstances(int first);

  bool _tried = false;
  bool _ok = false;
  Program _sprites;
  Program _trails;
  int _spriteViewProj = -1, _spriteCamPos = -1, _spriteRight = -1, _spriteUp = -1;
  int _trailViewProj = -1;
  unsigned _spriteVao = 0, _cornerVbo = 0, _instanceVbo = 0;
  unsigned _trailVao = 0, _trailVbo = 0;
  size_t _instanceCapacity = 0;  // bytes
  size_t _trailCapacity = 0;     // bytes
};

}  // namespace Platform::Gl
