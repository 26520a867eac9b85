/*
 * Draws the interface as one stream of unindexed triangles, cut into batches that differ in sprite
 * and clip rectangle. Prepare creates the program, vertex array and fallback texture once; Draw
 * then refills a single vertex buffer and walks the batches in order, since with depth testing off
 * later ones cover earlier ones. Draw returns 0 until Prepare has succeeded, and Destroy puts the
 * drawer back to its unprepared state.
 */
#include "platform/render/gl/GlInterface.h"

#include "platform/render/gl/GlHeaders.h"

#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>

#include "platform/render/Render.h"
#include "platform/render/gl/InterfaceShaders.h"
#include "platform/ui/UIMeshBuilder.h"

namespace Platform::Gl {

bool InterfaceDrawer::Prepare() {
  // A failed build is remembered too, so later calls return false without compiling again until
  // Destroy clears the flag.
  if (_tried) return _program.IsValid();
  _tried = true;
  using namespace InterfaceShaders;
  if (!_program.Build("interface", VERTEX, FRAGMENT)) return false;  // the program logged why
  _uScreen = _program.Uniform("uScreen");
  _program.Use();
  // Sampler units are stored in the program, so setting them once while it is in use is enough;
  // Draw only binds textures to those units.
  glUniform1i(_program.Uniform("uSprite"), SPRITE_UNIT);
  glUniform1i(_program.Uniform("uFont"), FONT_UNIT);
  glUseProgram(0);

  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const GLsizei stride = sizeof(UI::UIVertex);
  auto attribute = [&](GLuint location, GLint size, GLenum type, GLboolean normalised, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised, stride, reinterpret_cast<const void*>(offset));
  };
  attribute(POSITION, 2, GL_FLOAT, GL_FALSE, offsetof(UI::UIVertex, position));
  attribute(UV, 2, GL_FLOAT, GL_FALSE, offsetof(UI::UIVertex, uv));
  attribute(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UI::UIVertex, color));
  // Reads three consecutive floats starting at mode, so the vertex layout must keep them adjacent.
  attribute(PARAMS, 3, GL_FLOAT, GL_FALSE, offsetof(UI::UIVertex, mode));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Bound on the sprite unit when a batch has no sprite: plain colour and text never read it.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

int InterfaceDrawer::Draw(const UI::UIMeshBuilder& mesh, const UI::UITexture* fontPage, glm::ivec2 screen) {
  // Runs ahead of the early return, so textures are collected even when there is nothing to draw.
  _textures.Collect();
  const auto& vertices = mesh.Vertices();
  if (!_program.IsValid() || vertices.empty()) return 0;

  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const size_t bytes = vertices.size() * sizeof(UI::UIVertex);
  // Grows to at least double: from 1000 bytes, a need of 1200 allocates 2000 and a need of 5000
  // allocates 5000.
  if (bytes > _vboCapacity) {
    _vboCapacity = std::max(bytes, _vboCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source factor of one takes colours as already multiplied by their alpha.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _program.Use();
  glUniform2f(_uScreen, static_cast<float>(screen.x), static_cast<float>(screen.y));

  using InterfaceShaders::FONT_UNIT;
  using InterfaceShaders::SPRITE_UNIT;
  glActiveTexture(GL_TEXTURE0 + FONT_UNIT);
  glBindTexture(GL_TEXTURE_2D, fontPage ? _textures.Get(*fontPage) : _white);
  glActiveTexture(GL_TEXTURE0 + SPRITE_UNIT);

  int drawCalls = 0;
  const UI::UITexture* bound = nullptr;
  glBindTexture(GL_TEXTURE_2D, _white);
  for (const UI::UIBatch& b : mesh.Batches()) {
    if (b.count == 0) continue;
    // A batch without a sprite keeps the last binding, so sprite, plain, same sprite binds once.
    if (b.texture && b.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, _textures.Get(*b.texture));
      bound = b.texture;
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounds outward to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21, width 11. An
      // inverted clip gets size 0, as GL rejects negative sizes.
      const glm::vec2 lo = glm::floor(b.clip.min), hi = glm::ceil(b.clip.Max());
      glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(std::max(0.0f, hi.x - lo.x)),
                static_cast<GLsizei>(std::max(0.0f, hi.y - lo.y)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++drawCalls;
    Render::CountDrawCall(b.count / 3);
  }

  glDisable(GL_SCISSOR_TEST);
  // Depth clears have no effect while the mask is off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return drawCalls;
}

void InterfaceDrawer::Destroy() {
  _textures.Destroy();
  if (_white) glDeleteTextures(1, &_white);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  _program.Destroy();
  _white = _vbo = _vao = 0;
  _vboCapacity = 0;
  _uScreen = -1;
  _tried = false;
}

}  // namespace Platform::Gl
