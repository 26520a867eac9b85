/*
 * Reads lists of clip sources and turns them into clips ready to play. ReadSources only records
 * what a template says, without loading any resource; Resolve later loads the resource clips
 * through Load and passes inline ones on as they are. Load keeps parsed clips in a cache keyed by
 * the address of the loaded JSON, so users of one resource share one clip.
 */
#include "platform/render/animation/AnimationClipLibrary.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"

namespace Platform::AnimationClipLibrary {
namespace {

// The weak source lets the resource cache alone decide how long the JSON lives. A failed parse is
// kept too, with its error, so a broken file is not parsed again on each request.
struct Parsed {
  std::weak_ptr<const nlohmann::json> source;
  std::shared_ptr<const AnimationClip> clip;
  std::string error;
};

std::map<const nlohmann::json*, Parsed>& Cache() {
  static std::map<const nlohmann::json*, Parsed> cache;
  return cache;
}

std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace
}  // namespace Platform::AnimationClipLibrary

namespace Platform {
// The name inside a clip resource's own JSON plays no part: "Ingame/Anim/Throw" is "Throw" here,
// whatever the file calls itself. This keeps the name the same before and after loading.
std::string AnimationClipSource::Name() const {
  if (!name.empty()) return name;
  if (clip) return clip->name;
  const size_t slash = resource.rfind('/');
  return slash == std::string::npos ? resource : resource.substr(slash + 1);
}
}  // namespace Platform

namespace Platform::AnimationClipLibrary {

std::shared_ptr<const AnimationClip> Load(std::string_view resourcePath, std::string* error) {
  std::string loadError;
  std::shared_ptr<const nlohmann::json> json = Resources::LoadJson(resourcePath, &loadError);
  if (!json) {
    if (error) *error = loadError;
    return nullptr;
  }
  // Stale entries must go before the lookup, because new JSON could be given the address of JSON
  // already freed and would then find the wrong clip.
  auto& cache = Cache();
  // Entries of files the resource cache has let go are stale; drop them as we pass.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.source.expired() ? cache.erase(it) : ++it;
  auto it = cache.find(json.get());
  if (it == cache.end()) {
    Parsed parsed;
    parsed.source = json;
    ContentLog log(ContentLog::ResourceFile(resourcePath));
    log.Guard([&] { parsed.clip = AnimationClip::Read(FieldValue(*json, log.Top()), LastSegment(resourcePath)); });
    if (!parsed.clip) parsed.error = log.FirstError();
    it = cache.emplace(json.get(), std::move(parsed)).first;
  }
  // Runs for cached failures as well, so each caller gets the reason.
  if (!it->second.clip && error) *error = it->second.error;
  return it->second.clip;
}

void ReadSources(FieldReader& fields, std::string_view key, std::vector<AnimationClipSource>& out) {
  const FieldValue list = fields.Value(key);
  if (!list) return;
  if (!list.IsArray()) return list.Expected("a list of clips (resource paths or clip objects)");
  // Collected aside so that a broken item leaves out as it was.
  std::vector<AnimationClipSource> sources;
  for (size_t i = 0; i < list.Size(); ++i) {
    const FieldValue item = list.Item(i, "clip");
    AnimationClipSource s;
    if (item.IsString()) {
      s.resource = item.Json().get<std::string>();
    } else if (item.IsObject() && item.Json().contains("resource")) {
      const bool ok = item.ReadObject(
          [&](FieldReader& r) {
            r.Read("resource", s.resource);
            r.Read("name", s.name);
          },
          "a resource clip");
      if (!ok) return;
    } else {
      // An inline clip reads as a clip file would, so its messages match one.
      s.clip = AnimationClip::Read(item.AsDocument(), fmt::format("Clip{}", i));
      if (!s.clip) return;
    }
    sources.push_back(std::move(s));
  }
  out = std::move(sources);
}

// Failed clips are skipped, so an index into the result may not match the one in sources; look
// clips up by name.
std::vector<NamedAnimationClip> Resolve(const std::vector<AnimationClipSource>& sources, std::string_view owner) {
  std::vector<NamedAnimationClip> clips;
  clips.reserve(sources.size());
  for (const AnimationClipSource& s : sources) {
    std::shared_ptr<const AnimationClip> clip = s.clip;
    if (!clip) {
      std::string error;
      clip = Load(s.resource, &error);
      if (!clip) {
        Log::Warningf("Animation clip '{}' of '{}' could not be loaded ({}); it is left out.", s.resource, owner,
                      error);
        continue;
      }
    }
    clips.push_back({s.Name(), std::move(clip)});
  }
  return clips;
}

}  // namespace Platform::AnimationClipLibrary
