#pragma once
// Pixels the interface draws from: a sprite atlas page or the font's glyph page. They stay on the
// CPU so that layout, tests and the atlas baker work without a GL context; the renderer uploads them
// (again whenever the version moves on) and owns the GPU copies.
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::UI {

enum class TextureFormat : int { Rgba8 = 0, R8 = 1 };

class UITexture : public std::enable_shared_from_this<UITexture> {
 public:
  UITexture(int width, int height, TextureFormat format);
  UITexture(const UITexture&) = delete;
  UITexture& operator=(const UITexture&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  TextureFormat Format() const { return _format; }
  int BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }
  // Row 0 is the top row of the picture (as PNG files store it); texture coordinate v = 0 is that row.
  std::vector<uint8_t>& Pixels() { return _pixels; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  // Resizes to a larger page keeping the old pixels in the top-left corner.
  void Grow(int width, int height);

  // Unique for the life of the process, so a renderer can tell a new texture from a freed one that
  // happened to get the same address.
  uint64_t Id() const { return _id; }
  uint32_t Version() const { return _version; }
  void MarkChanged() { ++_version; }

 private:
  int _width;
  int _height;
  TextureFormat _format;
  std::vector<uint8_t> _pixels;
  uint64_t _id;
  uint32_t _version = 1;
};

}  // namespace Platform::UI
