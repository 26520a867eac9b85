#pragma once
// The frame drawn with OpenGL ES 3.0. The scene: per camera, one instanced draw per batch of
// renderers that share a mesh and shading and one draw per figure drawn whole, then the same for the
// outlines, then the see-through batches; the instance stream is one buffer that keeps its size between frames.
// Particles and the interface draw through their own drawers (GlParticles.h, GlInterface.h). Every
// pass sets the GL state it relies on.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/gl/GlInterface.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlParticles.h"
#include "platform/render/gl/GlProgram.h"

namespace Platform::Gl {

class Backend final : public RenderBackend {
 public:
  // Needs the window's current context. Shader failures are logged; the scene then draws nothing.
  Backend();
  ~Backend() override;

  bool IsGl() const override { return true; }
  void BeginFrame(glm::ivec2 screenSize, bool anyCamera) override;
  void DrawScene() override;
  void DrawParticles(const ParticleBatch& batch, const ParticleView& view) override;
  bool PrepareInterface() override;
  int DrawInterface(const UI::UIMeshBuilder& mesh, const UI::UITexture* fontPage) override;
  void DrawOverUi() override;
  void EndFrame() override;
  bool ReadPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) override;
  void Shutdown() override;

 private:
  // The uniforms every scene program may have; a program without one gets -1, which GL ignores.
  struct SceneProgram {
    Program program;
    int viewProj = -1, cameraPos = -1, sunDir = -1, sunColor = -1, sky = -1, ground = -1, rim = -1, rimPower = -1,
        fog = -1, fogColor = -1, parts = -1;
    bool Build(const char* name, const char* vertex, const char* fragment, bool smooth, bool rig = false);
  };

  void SortCameras();
  void SetSceneState();
  void ClearCamera(const Camera& camera);
  // Draws what the queue holds for the camera; false when it held nothing.
  bool DrawQueue(const Camera& camera);
  void UploadInstances();
  void BindInstances(const MeshCache::GpuMesh& mesh, uint32_t firstInstance);
  // The camera's and the environment's values, into every scene program.
  void SetCameraUniforms(const Camera& camera);
  void Use(const SceneProgram& p);
  void DrawBodies(const DrawBatch& batch);
  void DrawOutlines(const DrawBatch& batch);
  // A figure drawn whole (RigMesh.h), its body or its outline.
  void DrawRig(const RigDraw& rig, bool outline);
  void CountDraw(const MeshCache::GpuMesh& mesh, uint32_t instances);

  SceneProgram _flat;
  SceneProgram _smooth;
  SceneProgram _outline;
  SceneProgram _rigFlat;
  SceneProgram _rigSmooth;
  SceneProgram _rigOutline;
  unsigned _currentProgram = 0;
  unsigned _instanceBuffer = 0;
  size_t _instanceCapacity = 0;  // instances the buffer holds
  RenderQueue _queue;
  MeshCache _meshes;
  ParticleDrawer _particles;
  InterfaceDrawer _interface;
  std::vector<Camera*> _cameras;  // this frame's, by depth
  glm::ivec2 _screen{1, 1};
  long long _frames = 0;
  bool _reportedError = false;
};

}  // namespace Platform::Gl
