#pragma once
// The renderer: a frame drawn in ordered passes. Install() picks the backend for the engine (GL when
// it has a window, the null backend headless: no GL calls, while cameras, bounds and materials
// still work), and hooks the frame into the engine's render step.
//
// Passes, lowest order first: the 3-D scene (0: every camera by depth, each clearing with its
// background colour and showing its culling mask's layers), particles (50), the interface (100), and
// the models shown over the interface (150: renderers on layer MODEL_OVER_UI, after a depth clear).
// A pass builds what it draws and hands it to the backend (RenderBackend.h), which alone talks to
// GL and sets the state each pass relies on; the passes leave the back buffer as drawn, so a
// screenshot after the passes reads the frame.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Engine;
class Camera;
class RenderBackend;
}  // namespace Platform

namespace Platform::Render {

constexpr int SCENE_PASS_ORDER = 0;
constexpr int PARTICLE_PASS_ORDER = 50;
constexpr int UI_PASS_ORDER = 100;
constexpr int MODEL_OVER_UI_PASS_ORDER = 150;
// Renderers on this layer are drawn over the interface (shop previews), never by the scene pass.
constexpr int MODEL_OVER_UI_LAYER = 16;
// Particle systems on this layer under a canvas belong to the interface: the interface pass draws
// them over its graphics, in the canvas' space; the scene's particle pass leaves them.
constexpr int UI_LAYER = 5;

// What a pass knows about the frame: the main camera's view of it.
struct RenderContext {
  bool gl = false;                 // the backend draws (GL); headless, a pass may skip its draw list
  glm::ivec2 viewportSize{1, 1};   // the whole screen, pixels
  const Camera* camera = nullptr;  // the main camera, or nullptr (then the matrices are identity)
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int64_t frame = 0;
};

// What the last frame cost.
struct FrameStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int instances = 0;  // renderer draws, outlines included
  int batches = 0;    // scene batches (mesh and shading groups)
  int cameras = 0;
};

using PassFunction = std::function<void(const RenderContext&)>;

// Picks the backend, adds the scene passes and frees the GL objects at the engine's shutdown.
// Calling it again for the same engine does nothing.
void Install(Engine& engine);
bool IsInstalled();
bool IsGlBackend();
// The backend the passes draw through, or nullptr before Install.
RenderBackend* Backend();

// The template component types: "MeshRenderer", "ModelRenderer", "Camera", "Light", "Environment".
void RegisterComponents();

// Adds a pass for the current engine (passes of equal order run in the order they were added).
// Returns an id for RemovePass. Passes end with the engine.
int AddPass(int order, PassFunction pass);
void RemovePass(int id);

const FrameStats& Stats();
// Passes that draw on their own (particles, interface) count their draws here, so the frame's
// figures hold everything.
void CountDrawCall(int64_t triangles, int instances = 1);

}  // namespace Platform::Render
