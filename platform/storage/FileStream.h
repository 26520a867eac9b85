#pragma once
// A buffered file over a POSIX descriptor. Files are created readable and writable by their owner
// only: they hold the player's data.
//
// Replace mode never touches the existing file while writing: the bytes go to "<path>.tmp" in the
// same folder, and Commit() makes them durable and renames them over the file in one step, so a
// crash or a kill at any moment leaves either the old file or the new one, never a mix.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/StreamError.h"

namespace Platform {

class FileStream {
 public:
  enum class Mode : int {
    Read = 0,     // an existing file, read only
    Replace = 1,  // a new content for the file, visible once committed
    Append = 2,   // open or create, every write at the end
  };

  FileStream() = default;
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // False with *error set when the file cannot be opened for the mode.
  bool Open(const std::string& path, Mode mode, std::string* error = nullptr);
  bool IsOpen() const { return _fd >= 0; }
  Mode GetMode() const { return _mode; }
  const std::string& Path() const { return _path; }

  // Throw StreamError on failure; once a write failed, the stream refuses to commit.
  void Write(const void* data, size_t size);
  // Fills data with exactly size bytes or throws (an early end included).
  void ReadExact(void* data, size_t size);

  int64_t Size();
  int64_t Position() const { return _position; }
  // Bytes between the position and the end of a file open for reading.
  int64_t Remaining();
  // Moves relative to the current position.
  void Seek(int64_t offset);

  // Replace: flushes, syncs and renames the new content over the file. Append: flushes and syncs.
  // Read: nothing. False with *error set when the content did not reach the disk; a Replace stream
  // then leaves the old file as it was.
  bool Commit(std::string* error = nullptr);

  // Closes the descriptor. An uncommitted Replace stream throws its temporary file away.
  void Close();

  // Where Replace mode writes before the commit.
  static std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

 private:
  void FlushWriteBuffer();
  [[noreturn]] void Fail(const std::string& what);

  int _fd = -1;
  Mode _mode = Mode::Read;
  std::string _path;
  std::string _writePath;  // the temporary file in Replace mode, else _path
  bool _failed = false;
  int64_t _position = 0;
  std::vector<uint8_t> _buffer;
  size_t _bufferBegin = 0;  // reading: next unread byte in _buffer
  size_t _bufferEnd = 0;    // reading: bytes held; writing: bytes waiting
};

}  // namespace Platform
