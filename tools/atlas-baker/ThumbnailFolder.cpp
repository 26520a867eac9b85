/*
 * Turns the PNG files directly inside a folder into square sprites named after each file's stem.
 * Produce lists and sorts the files, decodes each one, has FitInto shrink and centre it, and blits
 * the result into a Raster. A missing folder fails the whole source, while an unreadable picture
 * is only reported and skipped.
 */
#include "tools/atlas-baker/ThumbnailFolder.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace AtlasBaker {
namespace {

// Box-filtered shrink into a square of the thumbnail size, aspect kept, centred.
std::vector<unsigned char> FitInto(const unsigned char* src, int w, int h, int size) {
  std::vector<unsigned char> out(static_cast<size_t>(size) * size * 4, 0);
  // Capped at 1, so a small picture is centred at its own size. A 256 x 64 picture in a 128 square
  // gets 0.5, becomes 128 x 32 and starts at row 48.
  const float scale = std::min(1.0f, std::min(static_cast<float>(size) / static_cast<float>(w),
                                              static_cast<float>(size) / static_cast<float>(h)));
  // A very thin picture would round to nothing: 1000 x 2 scales to a height of 0.256, which is
  // raised to 1.
  const int dw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int dh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  const int ox = (size - dw) / 2, oy = (size - dh) / 2;
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      // Spans meet without gap or overlap: with w 300 and dw 128, pixels 0, 1 and 2 cover columns
      // 0-1, 2-3 and 4-6. Each span holds at least one source pixel, so n is not zero below.
      const int x0 = x * w / dw, x1 = std::max(x0 + 1, (x + 1) * w / dw);
      const int y0 = y * h / dh, y1 = std::max(y0 + 1, (y + 1) * h / dh);
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx, ++n) {
          const unsigned char* p = &src[(static_cast<size_t>(sy) * w + sx) * 4];
          const float a = p[3] / 255.0f;
          for (int k = 0; k < 3; ++k) acc[k] += p[k] * a;  // average premultiplied, no dark fringes
          acc[3] += a;
        }
      unsigned char* d = &out[(static_cast<size_t>(oy + y) * size + ox + x) * 4];
      const float a = acc[3] / static_cast<float>(n);
      // Dividing by the summed alpha undoes the premultiplying: an opaque red of 200 averaged with
      // a clear pixel stays 200, with alpha 128. Fully clear pixels turn white, as in
      // Raster::ToRgba8.
      for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned char>(a > 0 ? std::min(255.0f, acc[k] / acc[3]) : 255);
      d[3] = static_cast<unsigned char>(std::lround(a * 255.0f));
    }
  return out;
}

}  // namespace

bool ThumbnailFolder::Produce(std::vector<BakedSprite>& out) {
  std::error_code ec;
  if (!std::filesystem::is_directory(_folder, ec)) {
    std::fprintf(stderr, "atlas-baker: no thumbnail folder %s\n", _folder.string().c_str());
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(_folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // the same atlas from the same folder, every run
  for (const auto& f : files) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes every picture RGBA, which FitInto relies on; n only receives the
    // file's own channel count.
    unsigned char* px = stbi_load(f.string().c_str(), &w, &h, &n, 4);
    if (!px) {
      std::fprintf(stderr, "atlas-baker: %s is not a readable PNG; skipped\n", f.string().c_str());
      continue;
    }
    BakedSprite s{f.stem().string(), Raster(THUMBNAIL_SIZE, THUMBNAIL_SIZE)};
    s.image.Blit(FitInto(px, w, h, THUMBNAIL_SIZE), THUMBNAIL_SIZE, THUMBNAIL_SIZE);
    stbi_image_free(px);
    out.push_back(std::move(s));
  }
  return true;
}

}  // namespace AtlasBaker
