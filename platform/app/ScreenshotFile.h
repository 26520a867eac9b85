#pragma once
// Screenshots as PNG files. The picture is encoded in memory first and then written with the write,
// the flush and the close each checked: stb's own file writer checks none of them, so a full disk
// or an unwritable path used to leave an empty file behind a report of success.
#include <string>

namespace Platform::ScreenshotFile {

// Writes width x height RGBA pixels (stride width * 4, rows in the order stb's flip setting says)
// as a PNG at path. On failure logs and returns false with *error naming the path and the reason,
// and removes what it wrote of a regular file, so no truncated picture is left.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba, std::string* error = nullptr);

}  // namespace Platform::ScreenshotFile
