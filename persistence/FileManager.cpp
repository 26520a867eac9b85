/*
 * Reads and writes one file at a time, either as a run of typed fields or as whole text, and
 * offers static checks and deletion by path. Opening stores the path, mode and encryption choice,
 * then puts a binary reader or writer on the shared stream; typed calls go through that object and
 * must read fields back in the order and with the types they were written. Close() is the step
 * that commits written fields, while destruction discards them. The text calls drop the binary
 * stream and work again from the stored path and mode, so they too need an earlier open.
 */
#include "persistence/FileManager.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Folder.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StreamError.h"
#include "platform/storage/Utf8.h"

namespace BaseUtil {
namespace {

namespace fs = std::filesystem;

// WriteFile() puts this at the front of an empty file and ReadFile() strips it, so callers do not
// see it in the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Makes a folder name ready for a file name to be appended directly: "saves" becomes "saves/",
// "saves/" stays as it is, and an empty name becomes "./".
std::string WithTrailingSlash(std::string_view dir) {
  // A bare file name lives in the current folder, not at the root of the file system.
  if (dir.empty()) return "./";
  std::string out(dir);
  if (out.back() != '/') out += '/';
  return out;
}

// Turns a thrown write error into false plus a message, so WriteFile() has one failure path. The
// stream is committed only when the whole text was accepted; after a throw it is closed without a
// commit.
bool WriteWhole(Platform::FileStream& stream, std::string_view text, std::string& error) {
  try {
    stream.Write(text.data(), text.size());
  } catch (const Platform::StreamError& e) {
    error = e.what();
    stream.Close();
    return false;
  }
  return stream.Commit(&error);
}

}  // namespace

// Splits at the last slash and keeps that slash in Path: "a/b/c.dat" gives "a/b/" and "c.dat",
// while "c.dat" alone gives an empty Path. A trailing slash, as in "a/b/", gives an empty Name,
// which Exists() and Delete() take to mean the folder itself.
FileManager::FileObject::FileObject(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    Name = std::string(path);
  } else {
    Path = std::string(path.substr(0, slash + 1));
    Name = std::string(path.substr(slash + 1));
  }
}

FileManager::~FileManager() {
  // Without a Close() the write did not finish (an exception is unwinding through the writer):
  // the old file stays, the temporary one goes.
  binaryWriter.reset();
  binaryReader.reset();
  // This must stay the stream's own Close(). The Close() of this class would commit when isOpen is
  // still set, and so put a partly written file in place of the old one.
  fileStream.Close();
}

bool FileManager::Open(std::string_view path, Mode fileMode, bool encrypt) {
  return TryOpen(path, fileMode, encrypt) == Platform::FileStatus::Ok;
}

bool FileManager::Open(std::string_view dirPath, std::string_view fileName, Mode fileMode, bool encrypt) {
  return TryOpen(dirPath, fileName, fileMode, encrypt) == Platform::FileStatus::Ok;
}

Platform::FileStatus FileManager::TryOpen(std::string_view path, Mode fileMode, bool encrypt, std::string* error) {
  const FileObject file(path);
  return TryOpen(file.Path, file.Name, fileMode, encrypt, error);
}

Platform::FileStatus FileManager::TryOpen(std::string_view dirPath, std::string_view fileName, Mode fileMode,
                                          bool encrypt, std::string* error) {
  // A file still open from an earlier call is committed here and the outcome is not passed on.
  // Call Close() yourself first when you need to know it.
  Close();
  const std::string dir = WithTrailingSlash(dirPath);
  Platform::FileStream::Mode streamMode;
  // Runs before any member is set for the new file, so an unknown mode leaves the earlier path and
  // mode in place.
  switch (fileMode) {
    case Mode::Write: streamMode = Platform::FileStream::Mode::Replace; break;
    case Mode::Read: streamMode = Platform::FileStream::Mode::Read; break;
    case Mode::Append: streamMode = Platform::FileStream::Mode::Append; break;
    case Mode::WriteInBackground: streamMode = Platform::FileStream::Mode::ReplaceInBackground; break;
    default:
      if (error) *error = dir + std::string(fileName) + ": unknown open mode";
      return Platform::FileStatus::Failed;
  }
  // Only a write needs the folder; a read of a file in a folder that is not there finds nothing.
  if (streamMode != Platform::FileStream::Mode::Read && !Platform::Folder::Create(dir, error))
    return Platform::FileStatus::Failed;
  // Set before the stream is opened and kept if that fails. Error messages use filePath, and
  // WriteFile() and ReadFile() depend on both it and mode later on.
  mode = fileMode;
  filePath = dir + std::string(fileName);
  isEncrypt = encrypt;
  if (isEncrypt) crypt = std::make_unique<Crypt>(Crypt::DefaultSecretKey);

  const Platform::FileStatus status = fileStream.TryOpen(filePath, streamMode, error);
  if (status != Platform::FileStatus::Ok) {
    // isOpen is still false here, so this Close() discards rather than commits. It also drops the
    // crypt object made just above.
    Close();
    return status;
  }
  if (streamMode == Platform::FileStream::Mode::Read)
    binaryReader = std::make_unique<Platform::BinaryReader>(fileStream);
  else
    binaryWriter = std::make_unique<Platform::BinaryWriter>(fileStream);
  // Set last, once the reader or writer exists, because Close() takes this flag as leave to
  // commit.
  isOpen = true;
  return Platform::FileStatus::Ok;
}

// Commits only after a successful open. With no stream open there is nothing to lose and the
// result is true; a stream left from an open that did not complete is closed without a commit,
// also with true. The flag is copied before it is cleared because the choice between the two
// depends on it.
bool FileManager::Close(std::string* error) {
  binaryWriter.reset();
  binaryReader.reset();
  crypt.reset();
  const bool wasOpen = isOpen;
  isOpen = false;
  if (!fileStream.IsOpen()) return true;
  if (!wasOpen) {
    fileStream.Close();
    return true;
  }
  return fileStream.Commit(error);
}

// Unlike Close(), this does not commit, and it keeps filePath and mode so that the text call that
// follows can find the file again. Typed calls after it need a new open.
void FileManager::CloseStreams() {
  binaryWriter.reset();
  binaryReader.reset();
  isOpen = false;
  // An unfinished binary write is dropped: the text write that follows replaces the file anyway.
  fileStream.Close();
}

int64_t FileManager::Size() { return fileStream.Size(); }

void FileManager::Seek(int64_t offset) { fileStream.Seek(offset); }

bool FileManager::Exists(std::string_view path) {
  const FileObject file(path);
  return Exists(file.Path, file.Name);
}

// The error_code overloads do not throw for file system errors, so a path that cannot be examined
// counts as not existing. The kind must match too: a folder called "saves" is found as "saves/"
// but not as "saves".
bool FileManager::Exists(std::string_view dirPath, std::string_view fileName) {
  std::error_code ec;
  const std::string dir = WithTrailingSlash(dirPath);
  if (fileName.empty()) return fs::is_directory(dir, ec);
  return fs::is_regular_file(dir + std::string(fileName), ec);
}

void FileManager::Delete(std::string_view path) {
  const FileObject file(path);
  Delete(file.Path, file.Name);
}

void FileManager::Delete(std::string_view dirPath, std::string_view fileName) {
  // Besides skipping what is absent, this keeps the two kinds apart: Delete("saves") leaves a
  // folder of that name alone, while Delete("saves/") removes it with its contents.
  if (!Exists(dirPath, fileName)) return;
  std::error_code ec;
  const std::string dir = WithTrailingSlash(dirPath);
  if (fileName.empty())
    fs::remove_all(dir, ec);
  else
    fs::remove(dir + std::string(fileName), ec);
  if (ec) Platform::Log::Warningf("Could not delete {}{}: {}", dir, fileName, ec.message());
}

bool FileManager::CreateDirectory(std::string_view path) {
  std::string error;
  if (Platform::Folder::Create(WithTrailingSlash(path), &error)) return true;
  Platform::Log::Warningf("Could not create the folder {}", error);
  return false;
}

std::string FileManager::GetPersistentDataPath() { return Platform::DataDirectory::Path(); }

// The writer exists only between a successful open in a writing mode and the next close, so a
// write in Read mode or after Close() ends here as a StreamError instead of a null dereference.
// Reader() mirrors this for reading.
Platform::BinaryWriter& FileManager::Writer() {
  if (!binaryWriter) throw Platform::StreamError(filePath + ": not open for writing");
  return *binaryWriter;
}

Platform::BinaryReader& FileManager::Reader() {
  if (!binaryReader) throw Platform::StreamError(filePath + ": not open for reading");
  return *binaryReader;
}

// Does not return, which lets the readers dereference their optional right after the check. The
// offset is where the field starts, not where reading stopped.
void FileManager::FailField(const char* what, int64_t at) {
  throw Platform::StreamError(fmt::format("{}: the {} field at byte {} does not decrypt", filePath, what, at));
}

void FileManager::WriteEncryptedText(const std::optional<std::string>& text) {
  // Checked before anything is written, so a failed encryption leaves no partial field in the
  // stream.
  if (!text) throw Platform::StreamError(filePath + ": a field could not be encrypted");
  Writer().WriteString(*text);
}

std::string FileManager::ReadEncryptedText(int64_t& at) {
  // Taken before the read moves the position on: if a field starts at byte 12, an error reports
  // 12.
  at = fileStream.Position();
  return Reader().ReadString();
}

// The encrypted form is a one-element array with its own length, not a single byte, so ReadByte()
// has to be used with the same encryption setting.
void FileManager::WriteByte(uint8_t v) {
  if (isEncrypt)
    WriteBytes(std::span<const uint8_t>(&v, 1));
  else
    Writer().WriteByte(v);
}

void FileManager::WriteBytes(std::span<const uint8_t> buffer) {
  // Fetched first so that a closed file throws before crypt, which Close() resets, is used.
  auto& writer = Writer();
  if (!isEncrypt) {
    writer.WriteInt32(static_cast<int32_t>(buffer.size()));
    writer.WriteBytes(buffer);
    return;
  }
  const auto encrypted = crypt->Encrypt(buffer, Crypt::DefaultKeyBase);
  if (!encrypted) throw Platform::StreamError(filePath + ": a field could not be encrypted");
  // The stored length is that of the encrypted data, since ReadBytes() needs to know how much to
  // take from the file before it can decrypt. A plain buffer of 3 bytes takes 7 in the file: 4 for
  // the length and 3 for the data.
  writer.WriteInt32(static_cast<int32_t>(encrypted->size()));
  writer.WriteBytes(*encrypted);
}

void FileManager::WriteBool(bool v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteBool(v);
}
void FileManager::WriteShort(int16_t v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteInt16(v);
}
void FileManager::WriteInt(int32_t v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteInt32(v);
}
void FileManager::WriteLong(int64_t v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteInt64(v);
}
void FileManager::WriteFloat(float v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteFloat(v);
}
void FileManager::WriteDouble(double v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteDouble(v);
}
void FileManager::WriteString(std::string_view v) {
  if (isEncrypt)
    WriteEncryptedText(crypt->Encrypt(v));
  else
    Writer().WriteString(v);
}

// As no length is stored, ReadBytes() cannot read this back; it would take the first four bytes
// for a length.
void FileManager::WriteOriginalBytes(std::span<const uint8_t> buffer) { Writer().WriteBytes(buffer); }

uint8_t FileManager::ReadByte() {
  if (!isEncrypt) return Reader().ReadByte();
  // The decrypted array can carry zero bytes after the data, so only the first element is the
  // value.
  return ReadBytes().at(0);
}

std::vector<uint8_t> FileManager::ReadBytes() {
  auto& reader = Reader();
  const int64_t at = fileStream.Position();
  const int32_t length = reader.ReadInt32();
  auto bytes = reader.ReadBytes(length);
  if (!isEncrypt) return bytes;
  auto plain = crypt->Decrypt(bytes, Crypt::DefaultKeyBase);
  if (!plain) FailField("bytes", at);
  // The explicit move avoids copying the buffer, because a value inside an optional is not moved
  // out by a plain return.
  return std::move(*plain);
}

bool FileManager::ReadBool() {
  if (!isEncrypt) return Reader().ReadBool();
  int64_t at;
  // ReadEncryptedText() sets the offset while fetching the text, so it has its value by the time
  // the check below may report it. The other typed readers follow the same pattern.
  const auto v = crypt->DecryptBool(ReadEncryptedText(at));
  if (!v) FailField("bool", at);
  return *v;
}

int16_t FileManager::ReadShort() {
  if (!isEncrypt) return Reader().ReadInt16();
  int64_t at;
  const auto v = crypt->DecryptShort(ReadEncryptedText(at));
  if (!v) FailField("short", at);
  return *v;
}

int32_t FileManager::ReadInt() {
  if (!isEncrypt) return Reader().ReadInt32();
  int64_t at;
  const auto v = crypt->DecryptInt(ReadEncryptedText(at));
  if (!v) FailField("int", at);
  return *v;
}

int64_t FileManager::ReadLong() {
  if (!isEncrypt) return Reader().ReadInt64();
  int64_t at;
  const auto v = crypt->DecryptLong(ReadEncryptedText(at));
  if (!v) FailField("long", at);
  return *v;
}

float FileManager::ReadFloat() {
  if (!isEncrypt) return Reader().ReadFloat();
  int64_t at;
  const auto v = crypt->DecryptFloat(ReadEncryptedText(at));
  if (!v) FailField("float", at);
  return *v;
}

double FileManager::ReadDouble() {
  if (!isEncrypt) return Reader().ReadDouble();
  int64_t at;
  const auto v = crypt->DecryptDouble(ReadEncryptedText(at));
  if (!v) FailField("double", at);
  return *v;
}

std::string FileManager::ReadString() {
  if (!isEncrypt) return Reader().ReadString();
  int64_t at;
  auto v = crypt->DecryptString(ReadEncryptedText(at));
  if (!v) FailField("string", at);
  return std::move(*v);
}

bool FileManager::WriteFile(std::string_view text, bool isWriteLine) {
  CloseStreams();
  // Background mode is refused here as well as Read. The check comes after CloseStreams(), so even
  // a refused call ends the binary session.
  if (mode != Mode::Append && mode != Mode::Write) {
    Platform::Log::Error("## write file error.");
    return false;
  }
  // A separate stream, committed within this call, so the text is in place on return without a
  // Close(). In Write mode a second call therefore replaces the text of the first; in Append mode
  // it adds to it.
  Platform::FileStream stream;
  std::string error;
  const auto streamMode =
      mode == Mode::Append ? Platform::FileStream::Mode::Append : Platform::FileStream::Mode::Replace;
  bool ok = stream.Open(filePath, streamMode, &error);
  if (ok) {
    std::string content;
    try {
      // Only an empty file gets the mark: appending "b" to a file that already holds "a" adds just
      // "b", so no mark ends up in the middle of the text.
      if (stream.Size() == 0) content += kByteOrderMark;
    } catch (const Platform::StreamError& e) {
      error = e.what();
      ok = false;
    }
    content += text;
    if (isWriteLine) content += '\n';
    // When the size could not be read, ok is already false and nothing is written.
    ok = ok && WriteWhole(stream, content, error);
  }
  if (!ok) Platform::Log::Warningf("Could not write {}: {}", filePath, error);
  return ok;
}

std::optional<std::string> FileManager::ReadFile() {
  CloseStreams();
  if (mode != Mode::Read) {
    Platform::Log::Error("## read file error(A).");
    return std::nullopt;
  }
  // Reads by path, independent of the stream closed above. A failure is logged and comes back as
  // nullopt, which callers can tell from the empty string of an empty file.
  Platform::FileBytes file = Platform::ReadRegularFile(filePath);
  if (!file.Ok()) {
    Platform::Log::Warning(file.error);
    Platform::Log::Error("## read file error(B).");
    return std::nullopt;
  }
  const std::string& text = file.bytes;
  // The view points into file.bytes, so file must outlive it; dropping the mark then moves the
  // start without copying the text.
  std::string_view view(text);
  if (view.starts_with(kByteOrderMark)) view.remove_prefix(kByteOrderMark.size());
  return Platform::Utf8::Sanitize(view);
}

}  // namespace BaseUtil
