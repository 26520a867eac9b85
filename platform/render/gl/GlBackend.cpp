#include "platform/render/gl/GlBackend.h"

#include "platform/render/gl/GlHeaders.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Render.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RigMesh.h"
#include "platform/render/gl/SceneShaders.h"

namespace Platform::Gl {
namespace {
constexpr long long COLLECT_EVERY_FRAMES = 120;  // how often GPU copies of dropped meshes are freed
#ifdef __EMSCRIPTEN__
// In a browser an error query waits until the GPU process has drawn everything asked so far, which
// took most of a battle frame there; asking now and then still finds a broken picture.
constexpr long long ERROR_CHECK_EVERY_FRAMES = 600;
#else
constexpr long long ERROR_CHECK_EVERY_FRAMES = 1;
#endif
constexpr size_t FIRST_INSTANCE_CAPACITY = 1024;
// The window's buffer holds depth and stencil together: clearing only depth makes the driver keep
// the stencil bits (a masked clear, a read-modify-write of every pixel on software renderers), so
// both are cleared at once. Nothing keeps stencil across a camera.
constexpr GLbitfield DEPTH_AND_STENCIL = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// glGetString returns null on failure, for instance without a current context, and a null must not
// reach the log formatter.
const char* GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "unknown";
}
}  // namespace

bool Backend::SceneProgram::Build(const char* name, const char* vertex, const char* fragment, bool smooth, bool rig) {
  const int rigParts = rig ? RigMesh::MAX_PARTS : 0;
  if (!program.Build(name, SceneShaders::Source(vertex, smooth, rigParts).c_str(),
                     SceneShaders::Source(fragment, smooth, rigParts).c_str()))
    return false;
  const Program& p = program;
  viewProj = p.Uniform("u_viewProj");
  cameraPos = p.Uniform("u_cameraPos");
  sunDir = p.Uniform("u_sunDir");
  sunColor = p.Uniform("u_sunColor");
  sky = p.Uniform("u_sky");
  ground = p.Uniform("u_ground");
  rim = p.Uniform("u_rim");
  rimPower = p.Uniform("u_rimPower");
  fog = p.Uniform("u_fog");
  fogColor = p.Uniform("u_fogColor");
  parts = p.Uniform("u_parts");
  return true;
}

Backend::Backend() {
  using namespace SceneShaders;
  _flat.Build("scene-flat", LIT_VERTEX, LIT_FRAGMENT, false);
  _smooth.Build("scene-smooth", LIT_VERTEX, LIT_FRAGMENT, true);
  _outline.Build("scene-outline", OUTLINE_VERTEX, OUTLINE_FRAGMENT, false);
  _rigFlat.Build("figure-flat", LIT_VERTEX, LIT_FRAGMENT, false, true);
  _rigSmooth.Build("figure-smooth", LIT_VERTEX, LIT_FRAGMENT, true, true);
  _rigOutline.Build("figure-outline", OUTLINE_VERTEX, OUTLINE_FRAGMENT, false, true);
  glGenBuffers(1, &_instanceBuffer);
  Log::Infof("Drawing with {} ({})", GlString(GL_VERSION), GlString(GL_RENDERER));
}

Backend::~Backend() = default;

void Backend::Shutdown() {
  _meshes.Destroy();
  _particles.Destroy();
  _interface.Destroy();
  _flat.program.Destroy();
  _smooth.program.Destroy();
  _outline.program.Destroy();
  _rigFlat.program.Destroy();
  _rigSmooth.program.Destroy();
  _rigOutline.program.Destroy();
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
  _instanceBuffer = 0;
  _instanceCapacity = 0;
}

// Cameras of equal depth keep their AllCameras order because the comparison is strict: depths 1,
// 0, 1 become 0, 1, 1 with the two 1s in their first order. Later cameras draw over earlier ones.
void Backend::SortCameras() {
  _cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
  // A stable insertion sort in place: a frame has one or two cameras, and std::stable_sort would take
  // a temporary buffer from the heap every frame.
  for (size_t i = 1; i < _cameras.size(); ++i)
    for (size_t j = i; j > 0 && _cameras[j]->Depth() < _cameras[j - 1]->Depth(); --j)
      std::swap(_cameras[j], _cameras[j - 1]);
}

void Backend::BeginFrame(glm::ivec2 screenSize, bool anyCamera) {
  // A window of zero size counts as 1 by 1.
  _screen = glm::max(screenSize, glm::ivec2(1));
  SortCameras();
  // Without a camera that paints the whole screen first, last frame's picture (or garbage after a
  // swap) would show through; start from black.
  const Camera* first = _cameras.empty() ? nullptr : _cameras.front();
  const bool firstCovers = first && first->GetClearFlags() == Camera::ClearFlags::SolidColor &&
                           first->Rect() == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  if (!anyCamera || !firstCovers) {
    // glClear obeys the scissor box and the write masks, so whatever the last pass left there is
    // reset before clearing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, _screen.x, _screen.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
}

// Runs once per pass, not once per camera. Code that changes culling, blending or depth writes
// while drawing a queue must therefore put them back before the next camera.
void Backend::SetSceneState() {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // Front faces wind clockwise on screen in the left-handed world (see Mesh.h).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

void Backend::ClearCamera(const Camera& camera) {
  const glm::ivec4 r = camera.PixelRect();
  glViewport(r.x, r.y, r.z, r.w);
  const auto flags = camera.GetClearFlags();
  if (flags == Camera::ClearFlags::Nothing) return;
  const bool partial = r.x != 0 || r.y != 0 || r.z != _screen.x || r.w != _screen.y;
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z, r.w);
  }
  if (flags == Camera::ClearFlags::SolidColor) {
    const Color& c = camera.BackgroundColor();
    glClearColor(c.x, c.y, c.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | DEPTH_AND_STENCIL);
  } else {
    glClear(DEPTH_AND_STENCIL);
  }
  if (partial) glDisable(GL_SCISSOR_TEST);
}

void Backend::DrawScene() {
  SetSceneState();
  for (const Camera* camera : _cameras) {
    ClearCamera(*camera);
    // The queue is rebuilt for each camera, so it must be drawn before the next one replaces its
    // contents.
    _queue.Build(*camera, LayerSelection::Scene);
    DrawQueue(*camera);
    ++Render::Internal::MutableStats().cameras;
  }
  glBindVertexArray(0);
  // Clockwise winding belongs to the scene alone; GL's default goes back for the drawers that
  // follow.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
}

void Backend::DrawParticles(const ParticleBatch& batch, const ParticleView& view) { _particles.Draw(batch, view); }

bool Backend::PrepareInterface() { return _interface.Prepare(); }

int Backend::DrawInterface(const UI::UIMeshBuilder& mesh, const UI::UITexture* fontPage) {
  return _interface.Draw(mesh, fontPage, _screen);
}

void Backend::DrawOverUi() {
  bool cleared = false;
  for (const Camera* camera : _cameras) {
    if (!camera->ShowsLayer(Render::MODEL_OVER_UI_LAYER)) continue;
    _queue.Build(*camera, LayerSelection::OverUi);
    if (_queue.Batches().empty() && _queue.Rigs().empty()) continue;
    if (!cleared) {
      // The interface drew without depth; the models go over all of it.
      SetSceneState();
      glViewport(0, 0, _screen.x, _screen.y);
      glClear(DEPTH_AND_STENCIL);
      cleared = true;
    }
    const glm::ivec4 r = camera->PixelRect();
    glViewport(r.x, r.y, r.z, r.w);
    DrawQueue(*camera);
  }
  if (cleared) {
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
  }
}

void Backend::UploadInstances() {
  const auto& instances = _queue.Instances();
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Never empty: a figure's draw points the instance stream at the buffer too.
  if (instances.size() > _instanceCapacity || _instanceCapacity == 0) {
    _instanceCapacity = std::max(FIRST_INSTANCE_CAPACITY, _instanceCapacity * 2);
    while (_instanceCapacity < instances.size()) _instanceCapacity *= 2;
  }
  // Orphaning the old storage lets the driver keep drawing last camera's instances while we fill.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                  instances.data());
}

// OpenGL ES 3.0 has no draw call that takes a first instance, so the attribute pointers are moved
// instead: firstInstance 10 starts reading 10 strides into the buffer. The array buffer must be
// bound before the pointers are set, because each pointer records the buffer bound at that moment.
void Backend::BindInstances(const MeshCache::GpuMesh& mesh, uint32_t firstInstance) {
  using namespace SceneShaders;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const GLsizei stride = sizeof(InstanceData);
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  auto pointer = [&](GLuint location, size_t offset) {
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
  };
  // A matrix attribute takes four consecutive locations, one vec4 column each, so column 2 starts
  // 32 bytes into the model.
  for (GLuint column = 0; column < 4; ++column)
    pointer(MODEL + column, offsetof(InstanceData, model) + column * sizeof(glm::vec4));
  pointer(InstanceColor, offsetof(InstanceData, color));
  pointer(InstanceOutlineColor, offsetof(InstanceData, outlineColor));
  pointer(InstanceParams, offsetof(InstanceData, params));
}

void Backend::CountDraw(const MeshCache::GpuMesh& mesh, uint32_t instances) {
  // Widened before multiplying, so large batches do not overflow: 300 indices and 50 instances
  // count as 100 * 50 = 5000 triangles.
  Render::CountDrawCall(static_cast<int64_t>(mesh.indexCount / 3) * instances, static_cast<int>(instances));
}

void Backend::SetCameraUniforms(const Camera& camera) {
  const EnvironmentSettings& env = Environment::Current();
  glm::vec3 sunDir = env.SunDirection();
  glm::vec3 sunColor = glm::vec3(env.sunColor) * env.sunIntensity;
  if (const Light* sun = Light::Sun()) {
    sunDir = sun->GetNode()->Forward();
    sunColor = glm::vec3(sun->GetColor()) * sun->Intensity();
  }
  const glm::mat4 viewProj = camera.ViewProjectionMatrix();
  const glm::vec3 eye = camera.GetNode()->Position();
  for (SceneProgram* p : {&_flat, &_smooth, &_outline, &_rigFlat, &_rigSmooth, &_rigOutline}) {
    if (!p->program.IsValid()) continue;
    p->program.Use();
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p->cameraPos, 1, glm::value_ptr(eye));
    glUniform3fv(p->sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(p->sunColor, 1, glm::value_ptr(sunColor));
    glUniform3f(p->sky, env.skyAmbient.x, env.skyAmbient.y, env.skyAmbient.z);
    glUniform3f(p->ground, env.groundAmbient.x, env.groundAmbient.y, env.groundAmbient.z);
    glUniform4f(p->rim, env.rimColor.x, env.rimColor.y, env.rimColor.z, env.rimStrength);
    glUniform1f(p->rimPower, std::max(env.rimPower, 0.01f));
    glUniform3f(p->fog, env.fog ? 1.0f : 0.0f, env.fogStart, env.fogEnd);
    glUniform3f(p->fogColor, env.fogColor.x, env.fogColor.y, env.fogColor.z);
  }
  _currentProgram = _outline.program.Id();
}

// Skips redundant program switches. Other drawers change the program without updating
// _currentProgram, so this is reliable only after SetCameraUniforms has run for the current queue.
void Backend::Use(const SceneProgram& p) {
  if (_currentProgram == p.program.Id()) return;
  p.program.Use();
  _currentProgram = p.program.Id();
}

void Backend::DrawBodies(const DrawBatch& batch) {
  Use(batch.shading == MeshRenderer::Shading::Smooth ? _smooth : _flat);
  const MeshCache::GpuMesh& mesh = _meshes.Get(batch.mesh);
  BindInstances(mesh, batch.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                          static_cast<GLsizei>(batch.instanceCount));
  CountDraw(mesh, batch.instanceCount);
}

// Draws the same mesh as DrawBodies but reads its own instance range, firstOutline and
// outlineCount. The caller must have set front-face culling, or the hull would cover the body.
void Backend::DrawOutlines(const DrawBatch& batch) {
  Use(_outline);
  const MeshCache::GpuMesh& mesh = _meshes.Get(batch.mesh);
  BindInstances(mesh, batch.firstOutline);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                          static_cast<GLsizei>(batch.outlineCount));
  CountDraw(mesh, batch.outlineCount);
}

void Backend::DrawRig(const RigDraw& rig, bool outline) {
  const SceneProgram& p =
      outline ? _rigOutline : (rig.shading == MeshRenderer::Shading::Smooth ? _rigSmooth : _rigFlat);
  if (!p.program.IsValid()) return;
  Use(p);
  const MeshCache::GpuMesh& mesh = _meshes.Get(rig.mesh);
  // The figure's vertices take nothing from the instance stream, but its arrays are switched on in
  // the mesh's vertex array; they point at the stream's buffer so every enabled array has storage.
  BindInstances(mesh, 0);
  static_assert(sizeof(InstanceData) == 7 * sizeof(glm::vec4), "a part is seven vectors in the figure shaders");
  glUniform4fv(p.parts, static_cast<GLsizei>(rig.partCount * 7),
               glm::value_ptr(_queue.RigParts()[rig.firstPart].model[0]));
  glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
  CountDraw(mesh, 1);
}

bool Backend::DrawQueue(const Camera& camera) {
  const auto& batches = _queue.Batches();
  const auto& rigs = _queue.Rigs();
  Render::Internal::MutableStats().batches += static_cast<int>(batches.size() + rigs.size());
  if (batches.empty() && rigs.empty()) return false;
  if (!_flat.program.IsValid() || !_smooth.program.IsValid() || !_outline.program.IsValid()) return true;
  UploadInstances();
  SetCameraUniforms(camera);

  // Opaque bodies, then their hulls (front faces culled: only the pushed-out back faces draw, behind
  // the bodies already in the depth buffer), then the see-through ones, each hull under its body.
  const auto firstTransparent =
      std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.transparent; });
  for (auto it = batches.begin(); it != firstTransparent; ++it) DrawBodies(*it);
  for (const RigDraw& rig : rigs) DrawRig(rig, false);
  glCullFace(GL_FRONT);
  for (auto it = batches.begin(); it != firstTransparent; ++it)
    if (it->outlineCount > 0) DrawOutlines(*it);
  for (const RigDraw& rig : rigs)
    if (rig.outlined) DrawRig(rig, true);
  glCullFace(GL_BACK);
  if (firstTransparent != batches.end()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto it = firstTransparent; it != batches.end(); ++it) {
      if (it->outlineCount > 0) {
        glCullFace(GL_FRONT);
        DrawOutlines(*it);
        glCullFace(GL_BACK);
      }
      DrawBodies(*it);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  return true;
}

bool Backend::ReadPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) {
  if (size.x <= 0 || size.y <= 0) return false;
  // Four bytes per pixel, so 64 by 32 needs 8192. GL returns the bottom row first.
  rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return true;
}

void Backend::EndFrame() {
  if (++_frames % COLLECT_EVERY_FRAMES == 0) _meshes.Collect();
  if (_frames % ERROR_CHECK_EVERY_FRAMES != 0) return;
  // One report, not one per frame: the picture is likely wrong from here on and the log says why.
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR && !_reportedError) {
    _reportedError = true;
    Log::Warningf("OpenGL reported error 0x{:04x} during frame {}; later errors are not reported.",
                  static_cast<unsigned>(error), _frames);
  }
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace Platform::Gl
