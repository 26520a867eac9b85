/*
 * Creates uniquely named files beside a target for a caller to write, and later clears out those
 * whose writer has died. The process id embedded in each name links the two halves: CreateBeside
 * puts it there, Parse gets it back, and RemoveStale deletes a file only once that process is
 * gone. The name format is therefore shared by both sides and must change in both together.
 */
#include "platform/storage/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/device/Log.h"

namespace Platform::TemporaryFile {
namespace {

constexpr std::string_view MARKER = ".tmp-";
constexpr size_t SUFFIX_LENGTH = 6;
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int ATTEMPTS = 100;

bool IsAlphanumeric(char c) { return ALPHABET.find(c) != std::string_view::npos; }

std::string RandomSuffix() {
  unsigned char bytes[SUFFIX_LENGTH];
  if (::getentropy(bytes, sizeof bytes) != 0) {
    // No kernel entropy yet: the exclusive create still keeps us safe, only retries get likelier.
    static std::minstd_rand fallback(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
    for (auto& b : bytes) b = static_cast<unsigned char>(fallback());
  }
  std::string out;
  for (unsigned char b : bytes) out += ALPHABET[b % ALPHABET.size()];
  return out;
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM also means it exists,
// but belongs to someone else.
bool WriterIsAlive(pid_t pid) {
  if (pid == ::getpid()) return true;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int CreateBeside(const std::string& path, std::string* tempPath, std::string* error) {
  const std::string prefix = path + std::string(MARKER) + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    std::string candidate = prefix + RandomSuffix();
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The umask may only have taken bits away; the new content is the owner's alone either way.
      (void)::fchmod(fd, 0600);
      *tempPath = std::move(candidate);
      return fd;
    }
    // Only a name collision is worth another random suffix; any other failure ends the loop at
    // once.
    if (errno != EEXIST) {
      if (error) *error = candidate + ": " + std::strerror(errno);
      return -1;
    }
  }
  if (error) *error = path + ": no free temporary name beside it after " + std::to_string(ATTEMPTS) + " tries";
  return -1;
}

// Works from the end, since the target's own name may hold dashes or digits. For
// "save.json.tmp-4211-aB3xY9" it takes off "aB3xY9", the dash and "4211", leaving
// "save.json.tmp-".
bool Parse(std::string_view name, pid_t* writer) {
  if (name.size() < SUFFIX_LENGTH + 1) return false;
  const std::string_view suffix = name.substr(name.size() - SUFFIX_LENGTH);
  for (char c : suffix)
    if (!IsAlphanumeric(c)) return false;
  std::string_view rest = name.substr(0, name.size() - SUFFIX_LENGTH);
  if (!rest.ends_with('-')) return false;
  rest.remove_suffix(1);
  size_t digits = 0;
  while (digits < rest.size() && rest[rest.size() - 1 - digits] >= '0' && rest[rest.size() - 1 - digits] <= '9')
    ++digits;
  // Nine digits at most keep the number below 2147483647, so neither stol nor a 32-bit pid_t can
  // overflow.
  if (digits == 0 || digits > 9) return false;
  const std::string_view pidText = rest.substr(rest.size() - digits);
  rest.remove_suffix(digits);
  // A bare marker with no target name before it is refused.
  if (!rest.ends_with(MARKER) || rest.size() == MARKER.size()) return false;
  if (writer) *writer = static_cast<pid_t>(std::stol(std::string(pidText)));
  return true;
}

int RemoveStale(const std::string& folder) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  // On success the stream owns dirFd, so closedir closes it; the explicit close is for failure
  // only.
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    pid_t writer = 0;
    if (!Parse(entry->d_name, &writer) || WriterIsAlive(writer)) continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // unlinkat never follows a link: should the entry be swapped meanwhile, only the entry goes.
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) {
      ++removed;
      Log::Debugf("{}/{}: removed, the unfinished write of an earlier run", folder, entry->d_name);
    }
  }
  ::closedir(dir);
  return removed;
}

}  // namespace Platform::TemporaryFile
