#pragma once
// A small binary reader and writer over one file, plain or with every field encrypted by Crypt.
// Plain fields use the binary writer's encodings; encrypted fields are the Base64 text of the
// field's encryption written as one length-prefixed string (bytes: an int32 length, then the raw
// encryption).
//
// A file opened in Write mode is only replaced at Close(): until then the bytes go to a temporary
// file beside it, so a crash, a kill or a failed write never leaves a half-written file behind.
// A FileManager destroyed without Close() throws its unfinished write away.
//
// The typed writers and readers throw Platform::StreamError when the file cannot be written or
// read as asked (not open, an early end, a length that does not fit, a field that does not decrypt).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Crypt.h"
#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"
#include "platform/storage/FileStream.h"

// The save file's classes keep the names their file format was documented with.
// NOLINTBEGIN(readability-identifier-naming)
namespace BaseUtil {

class FileManager {
 public:
  // The numbers are the platform's file-open modes.
  enum class Mode : int {
    Write = 2,   // create the file, or replace it if it exists
    Read = 3,    // open an existing file
    Append = 6,  // open or create, position at the end, write only
    // As Write, but Close() hands the bytes to the durable writer, which makes the file on its own
    // thread with the same crash safety (platform/storage/DurableWriter.h) and reports its failure.
    WriteInBackground = 102,
  };

  // A path split on "/": the directory part with every segment followed by "/", and the last segment.
  class FileObject {
   public:
    explicit FileObject(std::string_view path);
    std::string Path;
    std::string Name;
  };

  FileManager() = default;
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  bool Open(std::string_view path, Mode fileMode, bool isEncrypt);
  // Write and Append create the directory when it is missing (owner-only). True when the file is
  // open for the mode. Read takes only a regular file, and never waits on a FIFO or a device.
  bool Open(std::string_view filePath, std::string_view fileName, Mode fileMode, bool isEncrypt);
  // As Open, telling a file that is not there (Missing) from one that is there but cannot be used
  // (Failed, with *error naming the file and the system's reason).
  Platform::FileStatus TryOpen(std::string_view path, Mode fileMode, bool isEncrypt, std::string* error = nullptr);
  Platform::FileStatus TryOpen(std::string_view filePath, std::string_view fileName, Mode fileMode, bool isEncrypt,
                               std::string* error = nullptr);
  // Closes the file; a file written in Write mode replaces the old one now. False (with *error set)
  // when the written bytes did not reach the file; the old file is then left as it was.
  bool Close(std::string* error = nullptr);

  int64_t Size();
  int64_t Position() const { return fileStream.Position(); }
  int64_t Remaining() { return fileStream.Remaining(); }  // bytes left to read
  void Seek(int64_t offset);                              // relative to the current position

  static bool Exists(std::string_view path);
  // With an empty name, whether the directory exists; else whether the file does.
  static bool Exists(std::string_view filePath, std::string_view fileName);
  static void Delete(std::string_view path);
  // Deletes the file, or with an empty name the directory and everything in it.
  static void Delete(std::string_view filePath, std::string_view fileName);
  static bool CreateDirectory(std::string_view path);

  void WriteByte(uint8_t v);
  void WriteBytes(std::span<const uint8_t> buffer);
  void WriteBool(bool v);
  void WriteShort(int16_t v);
  void WriteInt(int32_t v);
  void WriteLong(int64_t v);
  void WriteFloat(float v);
  void WriteDouble(double v);
  void WriteString(std::string_view v);
  // Raw bytes: no length, never encrypted.
  void WriteOriginalBytes(std::span<const uint8_t> buffer);

  uint8_t ReadByte();
  // Encrypted: the decrypted data followed by zero bytes up to the ciphertext length.
  std::vector<uint8_t> ReadBytes();
  bool ReadBool();
  int16_t ReadShort();
  int32_t ReadInt();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString();

  // Whole-file text, never encrypted. Both first close the binary streams.
  // Write mode overwrites and Append mode appends the text as UTF-8 (a byte-order mark starts a new
  // file), followed by a line end when isWriteLine. False when the mode is Read or the write failed.
  bool WriteFile(std::string_view text, bool isWriteLine);
  // The whole file as UTF-8 (without a byte-order mark); nothing unless the mode is Read.
  std::optional<std::string> ReadFile();

  const std::string& GetFilePath() const { return filePath; }
  static std::string GetPersistentDataPath();

 private:
  Platform::BinaryWriter& Writer();
  Platform::BinaryReader& Reader();
  void CloseStreams();
  // The typed fields' encrypted form: the Base64 text as one string.
  void WriteEncryptedText(const std::optional<std::string>& text);
  std::string ReadEncryptedText(int64_t& at);  // at: where the field starts
  [[noreturn]] void FailField(const char* what, int64_t at);

  bool isEncrypt = false;
  std::string filePath;
  Platform::FileStream fileStream;
  std::unique_ptr<Platform::BinaryWriter> binaryWriter;
  std::unique_ptr<Platform::BinaryReader> binaryReader;
  Mode mode = Mode::Read;
  bool isOpen = false;  // Open() succeeded and no Close() since
  std::unique_ptr<Crypt> crypt;
};

}  // namespace BaseUtil
// NOLINTEND(readability-identifier-naming)
