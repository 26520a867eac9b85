#include "platform/storage/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

constexpr size_t kBufferSize = 8192;
constexpr mode_t kOwnerOnly = 0600;

std::string ErrnoText() { return std::strerror(errno); }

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

}  // namespace

FileStream::~FileStream() { Close(); }

bool FileStream::Open(const std::string& path, Mode mode, std::string* error) {
  Close();
  int flags = O_CLOEXEC;
  std::string target = path;
  switch (mode) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::Replace:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      target = TemporaryPathFor(path);
      break;
    case Mode::Append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
    default:
      if (error) *error = path + ": unknown open mode";
      return false;
  }
  const int fd = ::open(target.c_str(), flags, kOwnerOnly);
  if (fd < 0) {
    if (error) *error = target + ": " + ErrnoText();
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = target + ": not a regular file";
    ::close(fd);
    return false;
  }
  // A temporary file left by an earlier crash may carry other permissions; the new content gets ours.
  if (mode != Mode::Read) (void)::fchmod(fd, kOwnerOnly);

  _fd = fd;
  _mode = mode;
  _path = path;
  _writePath = target;
  _failed = false;
  _position = mode == Mode::Append ? static_cast<int64_t>(st.st_size) : 0;
  _buffer.resize(kBufferSize);
  _bufferBegin = _bufferEnd = 0;
  return true;
}

void FileStream::Fail(const std::string& what) {
  _failed = true;
  throw StreamError(_path + ": " + what);
}

void FileStream::Write(const void* data, size_t size) {
  if (_fd < 0 || _mode == Mode::Read) throw StreamError(_path + ": not open for writing");
  if (_failed) throw StreamError(_path + ": an earlier write failed");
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
    const ssize_t n = ::write(_fd, _buffer.data() + done, _bufferEnd - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      _bufferEnd = 0;
      Fail("write failed: " + ErrnoText());
    }
    done += static_cast<size_t>(n);
  }
  _bufferEnd = 0;
}

void FileStream::ReadExact(void* data, size_t size) {
  if (_fd < 0 || _mode != Mode::Read) throw StreamError(_path + ": not open for reading");
  auto* out = static_cast<uint8_t*>(data);
  while (size > 0) {
    if (_bufferBegin == _bufferEnd) {
      ssize_t n;
      do {
        n = ::read(_fd, _buffer.data(), _buffer.size());
      } while (n < 0 && errno == EINTR);
      if (n < 0) Fail("read failed: " + ErrnoText());
      if (n == 0) throw StreamError(_path + ": unexpected end of file at byte " + std::to_string(_position));
      _bufferBegin = 0;
      _bufferEnd = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, _bufferEnd - _bufferBegin);
    std::memcpy(out, _buffer.data() + _bufferBegin, n);
    _bufferBegin += n;
    out += n;
    size -= n;
    _position += static_cast<int64_t>(n);
  }
}

int64_t FileStream::Size() {
  if (_fd < 0) throw StreamError(_path + ": not open");
  if (_mode != Mode::Read) FlushWriteBuffer();
  struct stat st {};
  if (::fstat(_fd, &st) != 0) Fail("stat failed: " + ErrnoText());
  return static_cast<int64_t>(st.st_size);
}

int64_t FileStream::Remaining() {
  const int64_t left = Size() - _position;
  return left > 0 ? left : 0;
}

void FileStream::Seek(int64_t offset) {
  if (_fd < 0) throw StreamError(_path + ": not open");
  const int64_t target = _position + offset;
  if (target < 0) throw StreamError(_path + ": seek before the start of the file");
  if (_mode == Mode::Read) {
    // Within the bytes already buffered the move costs nothing.
    const int64_t bufferStart = _position - static_cast<int64_t>(_bufferBegin);
    const int64_t bufferStop = _position + static_cast<int64_t>(_bufferEnd - _bufferBegin);
    if (target >= bufferStart && target <= bufferStop) {
      _bufferBegin = static_cast<size_t>(target - bufferStart);
      _position = target;
      return;
    }
    _bufferBegin = _bufferEnd = 0;
  } else {
    FlushWriteBuffer();
  }
  if (::lseek(_fd, static_cast<off_t>(target), SEEK_SET) < 0) Fail("seek failed: " + ErrnoText());
  _position = target;
}

bool FileStream::Commit(std::string* error) {
  if (_fd < 0) {
    if (error) *error = _path + ": not open";
    return false;
  }
  if (_mode == Mode::Read) return true;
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
  _fd = -1;
  if (::close(fd) != 0) {
    if (error) *error = _writePath + ": close failed: " + ErrnoText();
    if (_mode == Mode::Replace) ::unlink(_writePath.c_str());
    return false;
  }
  if (_mode == Mode::Replace) {
    if (::rename(_writePath.c_str(), _path.c_str()) != 0) {
      if (error) *error = _path + ": rename failed: " + ErrnoText();
      ::unlink(_writePath.c_str());
      return false;
    }
    SyncDirectory(DirectoryOf(_path));
  }
  return true;
}

void FileStream::Close() {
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
  if (_mode == Mode::Replace) ::unlink(_writePath.c_str());
  _bufferBegin = _bufferEnd = 0;
}

}  // namespace Platform
