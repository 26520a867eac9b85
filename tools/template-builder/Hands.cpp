// The first-person hands: every hand model is posed alike in front of the camera and shares the
// animator (idle, grip into hold, throw back to idle), so a hand's template differs by its model only.
#include "tools/template-builder/Hands.h"

#include <fmt/format.h>

namespace TemplateBuilder::Hands {
namespace {

// Ids run from 1 to this without gaps, and each needs a model of the same name, hand_001 onwards.
constexpr int HAND_COUNT = 12;

// States have names of their own and point to clips by name, so "Grip" plays HandGrip. The Grip
// trigger fades in over 0.03, then moves on to Hold with no fade; Throw returns to Idle over 0.15.
// Idle and Hold name no next state.
Json Animator() {
  Json clips = Json::array();
  for (const char* clip : {"HandIdle", "HandGrip", "HandHold", "HandThrow"})
    clips.push_back(std::string("Ingame/Hands/Anim/") + clip);
  return {{"type", "Animator"},
          {"defaultState", "Idle"},
          {"defaultFade", 0.1},
          {"clips", clips},
          {"states", Json::array({{{"name", "Idle"}, {"clip", "HandIdle"}},
                                  {{"name", "Grip"}, {"clip", "HandGrip"}, {"next", "Hold"}, {"exitFade", 0.0}},
                                  {{"name", "Hold"}, {"clip", "HandHold"}},
                                  {{"name", "Throw"}, {"clip", "HandThrow"}, {"next", "Idle"}, {"exitFade", 0.15}}})},
          {"triggers", Json::array({{{"name", "Grip"}, {"state", "Grip"}, {"fade", 0.03}},
                                    {{"name", "Throw"}, {"state", "Throw"}, {"fade", 0.05}}})}};
}

}  // namespace

std::vector<TemplateFile> All() {
  std::vector<TemplateFile> files;
  for (int id = 1; id <= HAND_COUNT; ++id) {
    const std::string name = fmt::format("hand_{:03}", id);
    // One placement serves every hand, so a new model must be built to the same origin, facing and
    // size or it will sit wrongly in view.
    const Json model = {{"name", "HandModel"},
                        {"position", {0.134, -0.3426, -0.4706}},
                        {"rotation", {-40.5, -19.1, 115.7}},
                        {"scale", {1.8, 1.8, 1.8}},
                        {"components", Json::array({{{"type", "ModelRenderer"},
                                                     {"model", "Ingame/Models/" + name},
                                                     {"material", {{"outlineWidth", 0.004}}}}})}};
    // The animator sits on the root and the model is its child, so the placement above belongs to
    // the child alone. The last value is the indent Render() uses.
    files.push_back({"Ingame/Hands/" + name,
                     {{"name", name}, {"components", Json::array({Animator()})}, {"children", Json::array({model})}},
                     1});
  }
  return files;
}

}  // namespace TemplateBuilder::Hands
