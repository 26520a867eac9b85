/*
 * Keeps one GL texture per interface texture, found by id in a short list. Get uploads when an
 * entry is new or its version differs, and otherwise only returns the name. Collect deletes
 * entries whose weakly held texture has expired, so a returned name is good until then or until
 * Destroy.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/gl/GlHeaders.h"

#include <algorithm>

#include "platform/ui/UITexture.h"

namespace Platform::Gl {

void TextureCache::Upload(Entry& entry, const UI::UITexture& texture) {
  const bool rgba = texture.Format() == UI::TextureFormat::Rgba8;
  glBindTexture(GL_TEXTURE_2D, entry.gl);
  // Rows are tightly packed: a single-channel row 5 pixels wide is 5 bytes, which the default
  // alignment of 4 would read as 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A new entry has size 0 by 0, so its first upload allocates storage; later ones of the same
  // size overwrite it in place.
  if (entry.width != texture.Width() || entry.height != texture.Height()) {
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, texture.Width(), texture.Height(), 0,
                 rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, texture.Pixels().data());
    entry.width = texture.Width();
    entry.height = texture.Height();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), rgba ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, texture.Pixels().data());
  }
  // Sprites shrink on small screens: mipmaps keep them smooth. Distance fields must stay exact.
  if (rgba) glGenerateMipmap(GL_TEXTURE_2D);
  // Single-channel textures get no mipmaps, and GL's default minifying filter would leave them
  // incomplete without any.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, rgba ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entry.version = texture.Version();
}

unsigned TextureCache::Get(const UI::UITexture& texture) {
  auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == texture.Id(); });
  if (it == _entries.end()) {
    Entry e;
    e.id = texture.Id();
    // The texture must be owned by a shared_ptr; otherwise this pointer is already expired and the
    // next Collect frees the copy.
    e.texture = texture.weak_from_this();
    glGenTextures(1, &e.gl);
    _entries.push_back(e);
    // Taken after push_back, which may reallocate the list and invalidate earlier iterators.
    it = _entries.end() - 1;
    Upload(*it, texture);
  } else if (it->version != texture.Version()) {
    Upload(*it, texture);
  }
  return it->gl;
}

void TextureCache::Collect() {
  for (Entry& e : _entries)
    if (e.texture.expired() && e.gl) {
      glDeleteTextures(1, &e.gl);
      e.gl = 0;
    }
  // A zero name marks the entries freed above.
  std::erase_if(_entries, [](const Entry& e) { return e.gl == 0; });
}

void TextureCache::Destroy() {
  for (Entry& e : _entries)
    if (e.gl) glDeleteTextures(1, &e.gl);
  _entries.clear();
}

}  // namespace Platform::Gl
