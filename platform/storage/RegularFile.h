#pragma once
// The one way the game reads a file of its data folder or of its assets: the whole file, and only
// when it is a regular file. Anything else in its place (a FIFO, a device, a socket, a folder) is
// refused without waiting on it, so a planted FIFO can never stop the game at its first frame.
#include <sys/types.h>
#include <cstddef>
#include <string>

namespace Platform {

enum class FileStatus : int {
  Ok = 0,       // read (or opened) as asked
  Missing = 1,  // nothing at the path (nor, perhaps, its folder): a first run, not a fault
  Failed = 2,   // something is there but cannot be used; the error text says why
};

struct FileBytes {
  FileStatus status = FileStatus::Failed;
  std::string bytes;  // the whole content when Ok
  std::string error;  // "<path>: <reason>" unless Ok
  bool Ok() const { return status == FileStatus::Ok; }
};

// A save or a table is kilobytes; this only keeps a huge file from costing all of memory.
inline constexpr size_t MAX_READ_BYTES = size_t{512} << 20;

// The whole regular file at path (a symbolic link to one is followed: the player may keep the data
// folder wherever they like). Never blocks on a FIFO or a device, never throws.
FileBytes ReadRegularFile(const std::string& path, size_t maxBytes = MAX_READ_BYTES);

// "a FIFO", "a folder", "a socket", "a device" ... for the messages that refuse them.
std::string DescribeFileType(mode_t mode);

}  // namespace Platform
