// Screenshot files: a picture that did not reach the disk is a failure with the path and the reason,
// never an empty or cut-short file behind a report of success.
#include "platform/app/ScreenshotFile.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "support/TempDirectory.h"

namespace {

constexpr int W = 64, H = 48;

// Noise, so that the PNG is too large for the small file-size limit below.
std::vector<unsigned char> Picture() {
  std::vector<unsigned char> rgba(static_cast<size_t>(W) * H * 4);
  uint32_t x = 12345;
  for (auto& b : rgba) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<unsigned char>(x >> 24);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

TEST(ScreenshotFileTest, AWrittenPictureReadsBack) {
  TestSupport::TempDirectory dir;
  const auto rgba = Picture();
  const std::string path = dir.File("shot.png");
  std::string error;
  ASSERT_TRUE(Platform::ScreenshotFile::WritePng(path, W, H, rgba.data(), &error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, W);
  EXPECT_EQ(h, H);
  EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back));
  stbi_image_free(back);
}

TEST(ScreenshotFileTest, AFailedWriteIsReportedAndLeavesNoFile) {
  TestSupport::TempDirectory dir;
  const std::string readOnly = dir.File("read-only");
  std::filesystem::create_directory(readOnly);
  ::chmod(readOnly.c_str(), 0500);
  struct Case {
    std::string path;
    const char* reason;
    bool skip;
  };
  const Case cases[] = {
      {"/dev/full", "No space left on device", false},  // the full disk: only the flush finds out
      {dir.File("no/such/folder/shot.png"), "No such file or directory", false},
      {dir.Path(), "Is a directory", false},
      {readOnly + "/shot.png", "Permission denied", ::geteuid() == 0},  // root writes anywhere
  };
  const auto rgba = Picture();
  for (const auto& c : cases) {
    if (c.skip) continue;
    std::string error;
    EXPECT_FALSE(Platform::ScreenshotFile::WritePng(c.path, W, H, rgba.data(), &error)) << c.path;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (c.path != "/dev/full" && c.path != dir.Path()) {
      EXPECT_FALSE(std::filesystem::exists(c.path)) << c.path;
    }
  }
  ::chmod(readOnly.c_str(), 0700);
  std::string error;
  EXPECT_FALSE(Platform::ScreenshotFile::WritePng(dir.File("empty.png"), 0, H, rgba.data(), &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST(ScreenshotFileTest, ADiskThatFillsMidwayLeavesNoTruncatedPicture) {
  // A file-size limit stands in for a disk that fills up while the picture is written.
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("cut.png");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto rgba = Picture();
  std::string error;
  const bool ok = Platform::ScreenshotFile::WritePng(path, W, H, rgba.data(), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
