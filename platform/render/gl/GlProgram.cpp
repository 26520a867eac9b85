/*
 * Turns a pair of shader sources into a linked GL program and looks up its uniforms. Build
 * compiles both stages, links them and keeps the id only if every step succeeded, so a nonzero id
 * means a usable program. Failures are logged with the driver's message and release whatever had
 * been created.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/GlHeaders.h"

#include <string>

#include "platform/device/Log.h"

namespace Platform::Gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating zero, and drivers may report 0 for no log. One byte is kept
  // even then, and the loop below strips padding and line ends.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Errorf("Shader '{}' ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Makes no GL call, so it can run after the context is gone; Destroy must come earlier to free the
// program.
Program::~Program() { _id = 0; }

bool Program::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  // Dropping the old program first means a failed rebuild leaves this object invalid, not holding
  // the previous shaders.
  Destroy();
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Skipped when the vertex stage failed, so only that first error is logged.
  const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Errorf("Shader '{}' does not link: {}", name, InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  _id = program;
  return true;
}

void Program::Destroy() {
  if (_id) glDeleteProgram(_id);
  _id = 0;
}

void Program::Use() const { glUseProgram(_id); }

int Program::Uniform(const char* name) const { return _id ? glGetUniformLocation(_id, name) : -1; }

}  // namespace Platform::Gl
