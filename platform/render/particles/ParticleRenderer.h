#pragma once
// Draws a ParticleBatch with OpenGL ES 3.0: one instanced draw of a camera-facing quad per run of
// sprites with the same blending, and one triangle draw per run of trail ribbons. The sprite shapes
// (soft glow, disc, ring, star, square) are made in the fragment shader, so no texture is needed. Depth is
// tested against the scene but not written, so effects sit in the world without cutting holes in
// each other. Needs a current GL context for everything but construction.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl/GlProgram.h"

namespace Platform {

class ParticleBatch;

class ParticleRenderer {
 public:
  struct View {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::ivec4 viewport{0, 0, 1, 1};
  };

  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  void Draw(const ParticleBatch& batch, const View& view);
  // Frees the GL objects; call while the context still exists.
  void Destroy();

 private:
  bool EnsureCreated();
  void UploadSprites(const ParticleBatch& batch);
  void UploadTrails(const ParticleBatch& batch);
  void BindSpriteInstances(int first);

  bool _tried = false;
  bool _ok = false;
  Gl::Program _sprites;
  Gl::Program _trails;
  int _spriteViewProj = -1, _spriteCamPos = -1, _spriteRight = -1, _spriteUp = -1;
  int _trailViewProj = -1;
  unsigned _spriteVao = 0, _cornerVbo = 0, _instanceVbo = 0;
  unsigned _trailVao = 0, _trailVbo = 0;
  size_t _instanceCapacity = 0;  // bytes
  size_t _trailCapacity = 0;     // bytes
};

}  // namespace Platform
