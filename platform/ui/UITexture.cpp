/*
 * Keeps zero-filled pixels on the CPU and enlarges them without changing the coordinates of what
 * is already there. Ids come from one atomic counter, so textures made on different threads still
 * differ.
 */
#include "platform/ui/UITexture.h"

#include <algorithm>
#include <atomic>

namespace Platform::UI {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

UITexture::UITexture(int width, int height, TextureFormat format)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _format(format), _id(g_nextTextureId++) {
  _pixels.assign(static_cast<size_t>(_width) * _height * BytesPerPixel(), 0);
}

void UITexture::Grow(int width, int height) {
  if (width <= _width && height <= _height) return;
  // Neither side shrinks: a 64 by 64 page asked for 128 by 32 becomes 128 by 64.
  width = std::max(width, _width);
  height = std::max(height, _height);
  const size_t bpp = static_cast<size_t>(BytesPerPixel());
  std::vector<uint8_t> grown(static_cast<size_t>(width) * height * bpp, 0);
  for (int y = 0; y < _height; ++y)
    std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(y * _width * bpp), _width * bpp,
                grown.begin() + static_cast<std::ptrdiff_t>(y * width * bpp));
  _pixels = std::move(grown);
  _width = width;
  _height = height;
  MarkChanged();
}

}  // namespace Platform::UI
