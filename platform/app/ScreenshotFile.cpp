#include "platform/app/ScreenshotFile.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/device/Log.h"

namespace Platform::ScreenshotFile {
namespace {

bool Fail(const std::string& path, const std::string& reason, std::string* error) {
  const std::string text = "Screenshot '" + path + "' could not be written: " + reason;
  Log::Error(text);
  if (error) *error = text;
  return false;
}

// A failed write must not leave a truncated picture; devices such as /dev/full are left alone.
void RemovePartial(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba, std::string* error) {
  if (width <= 0 || height <= 0 || !rgba) return Fail(path, "the picture is empty", error);
  // The callback form encodes to memory and hands over the whole PNG at once.
  std::vector<unsigned char> png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) || png.empty())
    return Fail(path, "the PNG could not be encoded", error);

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Fail(path, std::strerror(errno), error);
  // Each step can be the one that meets the full disk: a short write, the flush of the buffer, or
  // the close that flushes what is left.
  std::string reason;
  if (std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fflush(file) != 0)
    reason = std::strerror(errno);
  const bool closed = std::fclose(file) == 0;
  if (reason.empty() && !closed) reason = std::strerror(errno);
  if (!reason.empty()) {
    RemovePartial(path);
    return Fail(path, reason, error);
  }
  return true;
}

}  // namespace Platform::ScreenshotFile
