#pragma once
// Where an animated component's clips come from: resources ("Ingame/Anim/Throw" is
// assets/Ingame/Anim/Throw.json) shared by every node that uses them, or clips written inline in the
// template. A component's "clips" field lists them:
//   "clips": ["Ingame/Anim/Idle",                              (a resource, named "Idle")
//             {"name": "Wave", "resource": "Ingame/Anim/Hello"},  (a resource under another name)
//             {"name": "Pop", "length": 0.3, "tracks": [...]}]    (inline, see AnimationClip.h)
// A broken inline clip fails the template like any bad field. A missing or broken clip resource is
// one warning naming the resource and the node, and the component goes on without that clip.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/animation/AnimationClip.h"

namespace Platform {

class FieldReader;

struct AnimationClipSource {
  std::string name;                           // empty: the inline clip's own name, or the resource path's last segment
  std::string resource;                       // empty for an inline clip
  std::shared_ptr<const AnimationClip> clip;  // inline clips only
  // The name states and Play calls know this clip by; known before any resource is loaded.
  std::string Name() const;
};

struct NamedAnimationClip {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
};

namespace AnimationClipLibrary {

// The parsed clip resource, or nullptr with error set. Parsed once per loaded file: the parse is
// kept as long as the resource cache keeps the file.
std::shared_ptr<const AnimationClip> Load(std::string_view resourcePath, std::string* error = nullptr);

void ReadSources(FieldReader& fields, std::string_view key, std::vector<AnimationClipSource>& out);
// The clips of sources that could be had; owner names the node for the warnings.
std::vector<NamedAnimationClip> Resolve(const std::vector<AnimationClipSource>& sources, std::string_view owner);

}  // namespace AnimationClipLibrary
}  // namespace Platform
