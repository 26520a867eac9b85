#pragma once
// A buffered file. Files are created readable and writable by their owner only: they hold the
// player's data.
//
// Read mode takes the whole file in at open through ReadRegularFile, so only a regular file is ever
// read and nothing can wait on a FIFO or a device.
//
// Replace mode never touches the existing file while writing: the bytes go to a temporary file of
// its own beside it (see TemporaryFile), and Commit() makes them durable and renames them over the
// file in one step, so a crash or a kill at any moment leaves either the old file or the new one,
// never a mix.
//
// Append mode writes only to a regular file that is really there: never through a symbolic link.
// Nor to a file with more than one hard link, whose other name may be anywhere outside the data
// folder. (Replace mode gives the name a new file, so no other name of the old one sees a byte.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/RegularFile.h"
#include "platform/storage/StreamError.h"

namespace Platform {

class FileStream {
 public:
  enum class Mode : int {
    Read = 0,     // an existing file, read only
    Replace = 1,  // a new content for the file, visible once committed
    Append = 2,   // open or create, every write at the end
    // As Replace, but the bytes are kept here and Commit() hands them to the durable writer, which
    // makes the file on its own thread (DurableWriter.h): the caller makes no file, no sync and no
    // rename. Writes are sequential (no Seek); a failure of the write itself is the writer's to
    // report.
    ReplaceInBackground = 3,
  };

  FileStream() = default;
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // False with *error set when the file cannot be opened for the mode.
  bool Open(const std::string& path, Mode mode, std::string* error = nullptr) {
    return TryOpen(path, mode, error) == FileStatus::Ok;
  }
  // As Open, telling a file that is not there (Missing) from one that cannot be used (Failed).
  FileStatus TryOpen(const std::string& path, Mode mode, std::string* error = nullptr);
  bool IsOpen() const { return _open; }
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
  // ReplaceInBackground: hands the content to the durable writer.
  // Read: nothing. False with *error set when the content did not reach the disk; a Replace stream
  // then leaves the old file as it was.
  bool Commit(std::string* error = nullptr);

  // Closes the file. An uncommitted Replace stream throws its temporary file away.
  void Close();

  // The whole new content of a file in one crash-safe replace. False with *error set when it failed;
  // the old file is then as it was.
  static bool ReplaceContent(const std::string& path, std::string_view bytes, std::string* error = nullptr);

  // Where Replace mode writes before the commit; empty unless a Replace stream is open.
  const std::string& TemporaryPath() const { return _writePath; }

 private:
  FileStatus OpenForWriting(const std::string& path, Mode mode, std::string* error);
  void FlushWriteBuffer();
  [[noreturn]] void Fail(const std::string& what);

  bool _open = false;
  int _fd = -1;  // writing only
  Mode _mode = Mode::Read;
  std::string _path;
  std::string _writePath;  // the temporary file in Replace mode
  bool _failed = false;
  int64_t _position = 0;
  std::string _content;          // reading: the whole file; ReplaceInBackground: the new one
  std::vector<uint8_t> _buffer;  // writing: bytes waiting
  size_t _bufferEnd = 0;         // writing: how many of _buffer wait
};

}  // namespace Platform
