#pragma once
// The GPU copies of the interface's textures (atlas pages, the font page): made the first time a
// texture is drawn, uploaded again whenever its version moves on, freed once the texture is gone.
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::UI {
class UITexture;
}

namespace Platform::Gl {

class TextureCache {
 public:
  // The texture's GL name, uploading it first when it is new or has changed. Leaves it bound to
  // the active unit when it had to upload.
  unsigned Get(const UI::UITexture& texture);
  // Frees the copies of textures nobody holds any more. Cheap; called once a frame.
  void Collect();
  void Destroy();

 private:
  struct Entry {
    uint64_t id = 0;
    std::weak_ptr<const UI::UITexture> texture;
    unsigned gl = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
  };
  static void Upload(Entry& entry, const UI::UITexture& texture);

  // A frame draws from two or three textures: a short list beats a map.
  std::vector<Entry> _entries;
};

}  // namespace Platform::Gl
