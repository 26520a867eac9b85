#include "platform/ui/UI.h"

#include <memory>

#include "platform/app/Engine.h"
#include "platform/device/Log.h"
#include "platform/render/Render.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/render/UIRenderer.h"

namespace Platform::UI {

namespace {
const Engine* g_installedFor = nullptr;  // one interface pass per engine
}

void Install(Engine& engine) {
  if (engine.Headless() || g_installedFor == &engine) return;
  // The interface is one pass of the frame, over the scene and its particles and under the models
  // shown over the interface; the renderer runs the passes (installing it twice does nothing).
  Render::Install(engine);
  auto renderer = std::make_shared<UIRenderer>();
  std::string error;
  if (!renderer->Initialize(&error)) {
    Log::Warningf("The interface will not be drawn: {}.", error);
    return;
  }
  g_installedFor = &engine;
  Render::AddPass(Render::UI_PASS_ORDER, [renderer](const Render::RenderContext& context) {
    if (context.gl) renderer->Render();
  });
  // The render backend frees what it made for the pass; here the pass only lets go of the engine.
  engine.AddShutdownHook([renderer] {
    renderer->Release();
    g_installedFor = nullptr;
  });
}

void RegisterComponents() {
  using ComponentRegistry::Register;
  Register<Canvas>("Canvas");
  Register<RectTransform>("RectTransform");
  Register<Image>("Image");
  Register<Text>("Text");
  Register<Button>("Button");
  Register<ScrollRect>("ScrollRect");
  Register<GridLayoutGroup>("GridLayoutGroup");
  Register<UIAnimation>("UIAnimation");
  Register<CanvasGroup>("CanvasGroup");
  Register<RectMask2D>("RectMask2D");
  Register<EventSystem>("EventSystem");
}

}  // namespace Platform::UI
