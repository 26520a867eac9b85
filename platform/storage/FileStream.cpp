#include "platform/storage/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/storage/DurableWriter.h"
#include "platform/storage/TemporaryFile.h"

namespace Platform {
namespace {

constexpr size_t BUFFER_SIZE = 8192;
constexpr mode_t OWNER_ONLY = 0600;

std::string ErrnoText() { return std::strerror(errno); }

// "save.dat" gives ".", "/save.dat" gives "/" and "/a/save.dat" gives "/a".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A rename is only durable once the directory entry is on disk too. Not every file system lets a
// directory be synced; that is no reason to fail a save whose data already is.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// A second name of the same file may sit anywhere on the disk: writing to it would write there too
// (an append lands in the other file too). As with a symbolic link, the game appends to no such file.
bool RefuseLinked(const std::string& path, const struct stat& st, const char* consequence, std::string* error) {
  if (!S_ISREG(st.st_mode) || st.st_nlink <= 1) return false;
  if (error)
    *error =
        path + ": a file with " + std::to_string(st.st_nlink) + " hard links (another name elsewhere); " + consequence;
  return true;
}

// The end of a file to append to: a regular file, or nothing yet. A link is refused rather than
// followed, so a link planted in the data folder cannot send our writes elsewhere; a FIFO or a
// device is refused before it is opened.
int OpenForAppend(const std::string& path, std::string* error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (error) *error = path + ": " + DescribeFileType(st.st_mode) + ", not a regular file; nothing is appended to it";
    return -1;
  }
  if (RefuseLinked(path, st, "nothing is appended to it", error)) return -1;
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, OWNER_ONLY);
  if (fd < 0) {
    if (error) *error = path + ": " + ErrnoText();
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + ": not a regular file";
    ::close(fd);
    return -1;
  }
  // Looked at again on what was opened: a link made between the look and the open.
  if (RefuseLinked(path, st, "nothing is appended to it", error)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

FileStream::~FileStream() { Close(); }

FileStatus FileStream::TryOpen(const std::string& path, Mode mode, std::string* error) {
  Close();
  if (mode == Mode::Read) {
    FileBytes file = ReadRegularFile(path);
    if (!file.Ok()) {
      if (error) *error = std::move(file.error);
      return file.status;
    }
    _content = std::move(file.bytes);
    _open = true;
    _mode = mode;
    _path = path;
    _failed = false;
    _position = 0;
    return FileStatus::Ok;
  }
  if (mode == Mode::ReplaceInBackground) {
    _content.clear();
    _open = true;
    _mode = mode;
    _path = path;
    _failed = false;
    _position = 0;
    return FileStatus::Ok;
  }
  return OpenForWriting(path, mode, error);
}

FileStatus FileStream::OpenForWriting(const std::string& path, Mode mode, std::string* error) {
  int fd = -1;
  std::string writePath;
  switch (mode) {
    // A replace never writes into the old file: the rename gives the name a new file of its own and
    // leaves any other name of the old one (a symbolic or a hard link) as it was.
    case Mode::Replace: fd = TemporaryFile::CreateBeside(path, &writePath, error); break;
    case Mode::Append: fd = OpenForAppend(path, error); break;
    default:
      if (error) *error = path + ": unknown open mode";
      return FileStatus::Failed;
  }
  if (fd < 0) return FileStatus::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    if (error) *error = path + ": " + ErrnoText();
    ::close(fd);
    // writePath is filled in Replace mode only, so a failed append open never removes the file it
    // was meant to extend.
    if (!writePath.empty()) ::unlink(writePath.c_str());
    return FileStatus::Failed;
  }
  _fd = fd;
  _open = true;
  _mode = mode;
  _path = path;
  _writePath = std::move(writePath);
  _failed = false;
  // Appending to a file of 100 bytes starts at position 100.
  _position = mode == Mode::Append ? static_cast<int64_t>(st.st_size) : 0;
  _buffer.resize(BUFFER_SIZE);
  _bufferEnd = 0;
  return FileStatus::Ok;
}

// Marks the stream before throwing, so a caller that swallows the exception still cannot commit a
// partial file.
void FileStream::Fail(const std::string& what) {
  _failed = true;
  throw StreamError(_path + ": " + what);
}

void FileStream::Write(const void* data, size_t size) {
  if (!_open || _mode == Mode::Read) throw StreamError(_path + ": not open for writing");
  if (_failed) throw StreamError(_path + ": an earlier write failed");
  if (_mode == Mode::ReplaceInBackground) {
    _content.append(static_cast<const char*>(data), size);
    _position += static_cast<int64_t>(size);
    return;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    if (_bufferEnd == _buffer.size()) FlushWriteBuffer();
    const size_t n = std::min(size, _buffer.size() - _bufferEnd);
    std::memcpy(_buffer.data() + _bufferEnd, bytes, n);
    _bufferEnd += n;
    bytes += n;
    size -= n;
    _position += static_cast<int64_t>(n);
  }
}

void FileStream::FlushWriteBuffer() {
  size_t done = 0;
  while (done < _bufferEnd) {
    // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by
    // a signal is simply repeated.
    const ssize_t n = ::write(_fd, _buffer.data() + done, _bufferEnd - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Some of these bytes may already be in the file, and flushing them again would write them
      // twice.
      _bufferEnd = 0;
      Fail("write failed: " + ErrnoText());
    }
    done += static_cast<size_t>(n);
  }
  _bufferEnd = 0;
}

void FileStream::ReadExact(void* data, size_t size) {
  if (!_open || _mode != Mode::Read) throw StreamError(_path + ": not open for reading");
  const auto at = static_cast<size_t>(_position);
  // Testing at first keeps the subtraction from wrapping when a Seek went past the end, and
  // comparing this way avoids the overflow that at + size could have.
  if (at > _content.size() || size > _content.size() - at)
    throw StreamError(_path + ": unexpected end of file at byte " + std::to_string(_content.size()));
  if (size > 0) std::memcpy(data, _content.data() + at, size);
  _position += static_cast<int64_t>(size);
}

int64_t FileStream::Size() {
  if (!_open) throw StreamError(_path + ": not open");
  if (_mode == Mode::Read || _mode == Mode::ReplaceInBackground) return static_cast<int64_t>(_content.size());
  FlushWriteBuffer();
  struct stat st {};
  if (::fstat(_fd, &st) != 0) Fail("stat failed: " + ErrnoText());
  return static_cast<int64_t>(st.st_size);
}

int64_t FileStream::Remaining() {
  const int64_t left = Size() - _position;
  return left > 0 ? left : 0;
}

void FileStream::Seek(int64_t offset) {
  if (!_open) throw StreamError(_path + ": not open");
  const int64_t target = _position + offset;
  if (target < 0) throw StreamError(_path + ": seek before the start of the file");
  if (_mode == Mode::Read) {
    // Past the end is allowed, as on a descriptor; the next read then fails.
    _position = target;
    return;
  }
  if (_mode == Mode::ReplaceInBackground) throw StreamError(_path + ": a background write cannot seek");
  FlushWriteBuffer();
  if (::lseek(_fd, static_cast<off_t>(target), SEEK_SET) < 0) Fail("seek failed: " + ErrnoText());
  _position = target;
}

bool FileStream::Commit(std::string* error) {
  if (!_open) {
    if (error) *error = _path + ": not open";
    return false;
  }
  if (_mode == Mode::Read) return true;
  if (_mode == Mode::ReplaceInBackground) {
    if (_failed) {
      if (error) *error = _path + ": an earlier write failed";
      Close();
      return false;
    }
    _open = false;
    DurableWriter::ReplaceLater(_path, std::move(_content));
    _content.clear();
    return true;
  }
  try {
    if (_failed) throw StreamError(_path + ": an earlier write failed");
    FlushWriteBuffer();
    if (::fsync(_fd) != 0) Fail("sync failed: " + ErrnoText());
  } catch (const StreamError& e) {
    if (error) *error = e.what();
    Close();
    return false;
  }
  const int fd = _fd;
  const std::string writePath = std::move(_writePath);
  _fd = -1;
  _open = false;
  _writePath.clear();
  if (::close(fd) != 0) {
    if (error) *error = (writePath.empty() ? _path : writePath) + ": close failed: " + ErrnoText();
    if (_mode == Mode::Replace) ::unlink(writePath.c_str());
    return false;
  }
  if (_mode == Mode::Replace) {
    // rename replaces whatever entry has the name, a link included, and never writes through it.
    if (::rename(writePath.c_str(), _path.c_str()) != 0) {
      if (error) *error = _path + ": rename failed: " + ErrnoText();
      ::unlink(writePath.c_str());
      return false;
    }
    SyncDirectory(DirectoryOf(_path));
  }
  return true;
}

bool FileStream::ReplaceContent(const std::string& path, std::string_view bytes, std::string* error) {
  FileStream file;
  if (!file.Open(path, Mode::Replace, error)) return false;
  try {
    file.Write(bytes.data(), bytes.size());
  } catch (const StreamError& e) {
    // Returning without a commit lets the destructor of file remove the temporary file.
    if (error) *error = e.what();
    return false;
  }
  return file.Commit(error);
}

void FileStream::Close() {
  _content.clear();
  _content.shrink_to_fit();
  if (!_open) return;
  _open = false;
  if (_fd < 0) return;
  if (_mode == Mode::Append && !_failed) {
    // Appended bytes are kept even without a commit, like any ordinary file write.
    try {
      FlushWriteBuffer();
    } catch (const StreamError&) {
    }
  }
  ::close(_fd);
  _fd = -1;
  // A committed stream returned earlier, as Commit cleared _open, so this can only be an
  // unfinished file.
  if (_mode == Mode::Replace && !_writePath.empty()) ::unlink(_writePath.c_str());
  _writePath.clear();
  _bufferEnd = 0;
}

}  // namespace Platform
