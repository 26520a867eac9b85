#include "platform/ui/render/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWalker.h"
#include "platform/ui/text/Font.h"

namespace Platform::UI {
namespace {

DrawStats g_lastStats;

constexpr const char* VERTEX_SHADER = R"(#version 300 es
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
// Both textures are sampled before branching so the mipmap derivatives stay defined.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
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
  vec4 sprite = texture(uSprite, vUv);
  float field = texture(uFont, vUv).r;
  vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
  float mode = vParams.x;
  if (mode < 0.5) {
    outColor = sprite * color;
  } else if (mode < 1.5) {
    float distance = (field - ON_EDGE) / UNITS_PER_PIXEL;  // baked pixels, positive inside
    float coverage = clamp((distance - vParams.z) * vParams.y + 0.5, 0.0, 1.0);
    outColor = color * coverage;
  } else {
    outColor = color;
  }
}
)";

GLuint Compile(GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("interface shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

DrawStats LastDrawStats() { return g_lastStats; }

UIRenderer::UIRenderer() = default;
UIRenderer::~UIRenderer() = default;  // Release ran at shutdown; a lost context frees the rest

bool UIRenderer::Initialize(std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    if (error) *error = std::string("interface shader link: ") + log;
    glDeleteProgram(_program);
    _program = 0;
    return false;
  }
  _uScreen = glGetUniformLocation(_program, "uScreen");
  glUseProgram(_program);
  glUniform1i(glGetUniformLocation(_program, "uSprite"), 0);
  glUniform1i(glGetUniformLocation(_program, "uFont"), 1);
  glUseProgram(0);

  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, mode)));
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
  _mesh.Clear();
  return true;
}

void UIRenderer::Release() {
  for (auto& e : _textures)
    if (e.gl) glDeleteTextures(1, &e.gl);
  _textures.clear();
  if (_white) glDeleteTextures(1, &_white);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_program) glDeleteProgram(_program);
  _white = _vbo = _vao = _program = 0;
  _vboCapacity = 0;
}

void UIRenderer::Upload(TextureEntry& entry, const UITexture& texture) {
  const bool rgba = texture.Format() == TextureFormat::Rgba8;
  glBindTexture(GL_TEXTURE_2D, entry.gl);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (entry.width != texture.Width() || entry.height != texture.Height()) {
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, texture.Width(), texture.Height(), 0,
                 rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, texture.Pixels().data());
    entry.width = texture.Width();
    entry.height = texture.Height();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), rgba ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, texture.Pixels().data());
  }
  // Sprites shrink on small screens: mipmaps keep them smooth. Distance fields must stay exact.
  if (rgba) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, rgba ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entry.version = texture.Version();
}

unsigned UIRenderer::TextureFor(const UITexture& texture) {
  auto it = std::find_if(_textures.begin(), _textures.end(), [&](const TextureEntry& e) { return e.id == texture.Id(); });
  if (it == _textures.end()) {
    TextureEntry e;
    e.id = texture.Id();
    e.texture = texture.weak_from_this();
    glGenTextures(1, &e.gl);
    _textures.push_back(e);
    it = _textures.end() - 1;
    Upload(*it, texture);
  } else if (it->version != texture.Version()) {
    Upload(*it, texture);
  }
  return it->gl;
}

void UIRenderer::DropDeadTextures() {
  for (auto& e : _textures)
    if (e.texture.expired() && e.gl) {
      glDeleteTextures(1, &e.gl);
      e.gl = 0;
    }
  std::erase_if(_textures, [](const TextureEntry& e) { return e.gl == 0; });
}

void UIRenderer::BuildMesh() {
  _mesh.Clear();
  Canvas::GetActiveCanvases(_canvases);
  for (Canvas* canvas : _canvases) {
    const glm::mat4 worldToCanvas = glm::inverse(canvas->GetNode()->LocalToWorldMatrix());
    UIWalker::Walk(*canvas, [&](const UIVisit& v) {
      if (!(v.alpha > 0.0f)) return;
      _mesh.SetClip(v.clipped, v.clip);
      _mesh.SetTransform(worldToCanvas * v.graphic->GetNode()->LocalToWorldMatrix(), *canvas);
      v.graphic->PopulateMesh(_mesh, v.rect, v.alpha);
    });
  }
}

void UIRenderer::Render() {
  if (!_program) return;
  BuildMesh();
  DropDeadTextures();
  const auto& vertices = _mesh.Vertices();
  _stats = DrawStats{};
  _stats.canvases = static_cast<int>(_canvases.size());
  _stats.vertices = static_cast<int>(vertices.size());
  if (vertices.empty()) {
    g_lastStats = _stats;
    return;
  }
  const glm::ivec2 screen = Input::ScreenSize();

  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const size_t bytes = vertices.size() * sizeof(UIVertex);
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
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(_program);
  glUniform2f(_uScreen, static_cast<float>(screen.x), static_cast<float>(screen.y));

  Font& font = Font::Default();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, font.Page() ? TextureFor(*font.Page()) : _white);
  glActiveTexture(GL_TEXTURE0);

  const UITexture* bound = nullptr;
  glBindTexture(GL_TEXTURE_2D, _white);
  for (const UIBatch& b : _mesh.Batches()) {
    if (b.count == 0) continue;
    if (b.texture && b.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
      bound = b.texture;
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const glm::vec2 lo = glm::floor(b.clip.min), hi = glm::ceil(b.clip.Max());
      glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(std::max(0.0f, hi.x - lo.x)),
                static_cast<GLsizei>(std::max(0.0f, hi.y - lo.y)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++_stats.drawCalls;
    Render::CountDrawCall(b.count / 3);
  }

  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  g_lastStats = _stats;
}

}  // namespace Platform::UI
