/*
 * Draws a batch of sprites and trail ribbons by uploading its two streams once and then walking
 * its ranges in order, switching program and vertex array only where the kind changes.
 * EnsureCreated runs before the first upload and builds everything on demand. Sprites share one
 * static quad and step through the instance buffer, while trails are plain triangles from their
 * own buffer. Draw sets the GL state it needs and puts part of it back at the end.
 */
#include "platform/render/gl/GlParticles.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Render.h"
#include "platform/render/gl/ParticleShaders.h"
#include "platform/render/particles/ParticleBatch.h"
#include "platform/render/particles/ParticleView.h"

namespace Platform::Gl {
namespace {

// GL takes a byte offset into the bound buffer in the form of a pointer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Grows a stream buffer to hold bytes and uploads them; the buffer keeps its size afterwards.
void Upload(GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Growth leaves half as much again in reserve: 1000 bytes allocate 1500, so a later 1400 fits
  // without a new allocation. The null data only reserves storage; the call below fills it.
  if (bytes > capacity) {
    capacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Both modes scale the source colour by its alpha, so colours are expected not to be
// premultiplied. Additive leaves the target's alpha as it was; the other mode accumulates coverage
// in it.
void SetBlend(ParticleBlend blend) {
  if (blend == ParticleBlend::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

bool ParticleDrawer::EnsureCreated() {
  if (_tried) return _ok;
  // Set before building, so a failed build is not repeated and logged again on each Draw; only
  // Destroy allows another attempt.
  _tried = true;
  if (!_sprites.Build("particles", ParticleShaders::SPRITE_VERTEX, ParticleShaders::SPRITE_FRAGMENT) ||
      !_trails.Build("particle trails", ParticleShaders::TRAIL_VERTEX, ParticleShaders::TRAIL_FRAGMENT))
    return false;  // the program logged why; effects are then not drawn
  _spriteViewProj = _sprites.Uniform("uViewProj");
  _spriteCamPos = _sprites.Uniform("uCameraPos");
  _spriteRight = _sprites.Uniform("uCameraRight");
  _spriteUp = _sprites.Uniform("uCameraUp");
  _trailViewProj = _trails.Uniform("uViewProj");

  // Four corners in triangle strip order, two floats each, spanning -1 to 1 on both axes.
  static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &_spriteVao);
  glBindVertexArray(_spriteVao);
  glGenBuffers(1, &_cornerVbo);
  glBindBuffer(GL_ARRAY_BUFFER, _cornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
  glGenBuffers(1, &_instanceVbo);
  // Attributes 1 to 4 advance once per sprite, while attribute 0 advances per corner. Their
  // pointers are left to BindSpriteInstances, which must run before each sprite draw.
  for (GLuint a = 1; a <= 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glGenVertexArrays(1, &_trailVao);
  glBindVertexArray(_trailVao);
  glGenBuffers(1, &_trailVbo);
  glBindBuffer(GL_ARRAY_BUFFER, _trailVbo);
  for (GLuint a = 0; a <= 2; ++a) glEnableVertexAttribArray(a);
  // These pointers can stay fixed, because glDrawArrays takes the first vertex of a run itself.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, position)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, color)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, uv)));
  glBindVertexArray(0);
  _ok = true;
  return true;
}

// Needs _spriteVao bound, as the pointers are stored in the bound vertex array. For first = 10
// every pointer starts ten whole instances into the buffer, so instance 0 of the draw reads sprite
// 10.
void ParticleDrawer::BindSpriteInstances(int first) {
  // GL ES has no base instance: a run that starts later in the buffer moves the pointers instead.
  const size_t base = static_cast<size_t>(first) * sizeof(ParticleInstance);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  constexpr GLsizei STRIDE = sizeof(ParticleInstance);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, STRIDE, Offset(base + offsetof(ParticleInstance, position)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, STRIDE, Offset(base + offsetof(ParticleInstance, color)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, STRIDE, Offset(base + offsetof(ParticleInstance, stretch)));
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, STRIDE, Offset(base + offsetof(ParticleInstance, sprite)));
}

void ParticleDrawer::Draw(const ParticleBatch& batch, const ParticleView& view) {
  // The empty test comes first, so a batch with nothing to draw does not trigger the shader build.
  if (batch.Ranges().empty() || !EnsureCreated()) return;
  if (!batch.Instances().empty())
    Upload(_instanceVbo, _instanceCapacity, batch.Instances().data(),
           batch.Instances().size() * sizeof(ParticleInstance));
  if (!batch.TrailVertices().empty())
    Upload(_trailVbo, _trailCapacity, batch.TrailVertices().data(), batch.TrailVertices().size() * sizeof(TrailVertex));

  glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  if (view.depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth writes are off but the test may be on: effects hide behind the scene without hiding each
  // other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);

  const float* vp = glm::value_ptr(view.viewProjection);
  // Starts at neither value, so the first range of either kind binds its program, uniforms and
  // vertex array. Later ranges of the same kind skip that work.
  int bound = -1;  // 0 sprites, 1 trails
  for (const ParticleBatch::Range& r : batch.Ranges()) {
    // Set for each range, since neighbours of the same kind can still differ in blending.
    SetBlend(r.blend);
    if (r.trail) {
      if (bound != 1) {
        _trails.Use();
        glUniformMatrix4fv(_trailViewProj, 1, GL_FALSE, vp);
        glBindVertexArray(_trailVao);
        bound = 1;
      }
      glDrawArrays(GL_TRIANGLES, r.first, r.count);
      // A trail's count is in vertices, three to a triangle: 12 vertices count as 4 triangles.
      Render::CountDrawCall(r.count / 3, 1);
    } else {
      if (bound != 0) {
        _sprites.Use();
        glUniformMatrix4fv(_spriteViewProj, 1, GL_FALSE, vp);
        glUniform3fv(_spriteCamPos, 1, glm::value_ptr(view.cameraPosition));
        glUniform3fv(_spriteRight, 1, glm::value_ptr(view.cameraRight));
        glUniform3fv(_spriteUp, 1, glm::value_ptr(view.cameraUp));
        glBindVertexArray(_spriteVao);
        bound = 0;
      }
      BindSpriteInstances(r.first);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, r.count);
      // A sprite's count is in instances of two triangles each: 50 sprites count as 100 triangles.
      // The cast widens the count before doubling, so the product cannot overflow 32 bits.
      Render::CountDrawCall(2 * static_cast<int64_t>(r.count), r.count);
    }
  }
  // Depth writes must come back on, because glClear obeys the depth mask too. Culling, the scissor
  // test, the depth function and the viewport stay as this pass set them.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

void ParticleDrawer::Destroy() {
  if (_spriteVao) glDeleteVertexArrays(1, &_spriteVao);
  if (_trailVao) glDeleteVertexArrays(1, &_trailVao);
  for (GLuint* b : {&_cornerVbo, &_instanceVbo, &_trailVbo})
    if (*b) glDeleteBuffers(1, b);
  _spriteVao = _trailVao = _cornerVbo = _instanceVbo = _trailVbo = 0;
  // The capacities must fall to zero with the buffers; otherwise the next Upload would skip the
  // allocation and write into a new buffer that has no storage.
  _instanceCapacity = _trailCapacity = 0;
  _sprites.Destroy();
  _trails.Destroy();
  _tried = _ok = false;
}

}  // namespace Platform::Gl
