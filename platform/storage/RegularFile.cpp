#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace Platform {
namespace {

FileBytes Fail(const std::string& path, const std::string& reason) {
  FileBytes out;
  out.status = FileStatus::Failed;
  out.error = path + ": " + reason;
  return out;
}

FileBytes FromErrno(const std::string& path, int error) {
  FileBytes out = Fail(path, std::strerror(error));
  // Only the file itself (or its folder) being absent is a first run; every other reason is a fault.
  if (error == ENOENT) out.status = FileStatus::Missing;
  return out;
}

FileBytes NotRegular(const std::string& path, mode_t mode) {
  return Fail(path, DescribeFileType(mode) + ", not a regular file");
}

}  // namespace

std::string DescribeFileType(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "an unknown kind of file";
}

FileBytes ReadRegularFile(const std::string& path, size_t maxBytes) {
  // Look first, so a device is never even opened (opening some has effects of its own).
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FromErrno(path, errno);
  if (!S_ISREG(st.st_mode)) return NotRegular(path, st.st_mode);

  // The path can be swapped between the look and the open: open without waiting and look again
  // at what was actually opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FromErrno(path, errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) return FromErrno(path, errno);
  if (!S_ISREG(st.st_mode)) return NotRegular(path, st.st_mode);
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > maxBytes)
    return Fail(
        path, std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " a file of ours may have");
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

  FileBytes out;
  out.bytes.resize(static_cast<size_t>(size));
  size_t done = 0;
  char more[4096];
  while (true) {
    // The file may have grown since the look: read on to its real end, up to the limit.
    const bool inPlace = done < out.bytes.size();
    char* into = inPlace ? out.bytes.data() + done : more;
    const size_t room = inPlace ? out.bytes.size() - done : sizeof more;
    const ssize_t n = ::read(fd, into, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(path, std::string("read failed: ") + std::strerror(errno));
    }
    if (n == 0) break;
    if (!inPlace) out.bytes.append(more, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
    if (done > maxBytes) break;
  }
  if (done > maxBytes)
    return Fail(path, "more than the " + std::to_string(maxBytes) + " bytes a file of ours may have");
  out.bytes.resize(done);
  out.status = FileStatus::Ok;
  return out;
}

}  // namespace Platform
