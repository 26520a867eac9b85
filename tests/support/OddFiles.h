#pragma once
// Things a hostile or unlucky user leaves where the game expects one of its files, made by the test
// itself. Each comes with the words the refusal must use, so a table of cases can check that the
// message names both the file and the reason.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

enum class Odd {
  Fifo,        // a named pipe: opening it to read waits for a writer
  Folder,      // a folder in place of the file
  Socket,      // a Unix socket
  Device,      // a link to /dev/null, a character device
  LinkToFifo,  // a link to a FIFO beside it
  Unreadable,  // a regular file with no permission at all (needs PermissionsApply)
};

struct OddCase {
  Odd kind;
  const char* what;
  const char* reason;  // a fragment the message must hold
};

inline constexpr OddCase ODD_CASES[] = {
    {Odd::Fifo, "a FIFO", "a FIFO"},
    {Odd::Folder, "a folder", "a folder"},
    {Odd::Socket, "a socket", "a socket"},
    {Odd::Device, "a device", "a character device"},
    {Odd::LinkToFifo, "a link to a FIFO", "a FIFO"},
    {Odd::Unreadable, "a file without permission", "Permission denied"},
};

// Puts the odd thing at path (nothing must be there). False when the system refused to make it.
inline bool Plant(Odd kind, const std::string& path) {
  switch (kind) {
    case Odd::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case Odd::Folder: return ::mkdir(path.c_str(), 0700) == 0;
    case Odd::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (fd < 0) return false;
      const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);  // the socket file stays
      return bound;
    }
    case Odd::Device: return ::symlink("/dev/null", path.c_str()) == 0;
    case Odd::LinkToFifo: {
      const std::string fifo = path + ".fifo";
      return ::mkfifo(fifo.c_str(), 0600) == 0 && ::symlink(fifo.c_str(), path.c_str()) == 0;
    }
    case Odd::Unreadable: {
      std::ofstream(path, std::ios::binary) << "the player's data";
      return ::chmod(path.c_str(), 0) == 0;
    }
  }
  return false;
}

// Takes the odd thing (and a link's FIFO) away again.
inline void Unplant(Odd kind, const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (kind == Odd::LinkToFifo) std::filesystem::remove(path + ".fifo", ec);
}

// What lstat says is at path: the odd thing must still be there after the game refused it.
inline mode_t KindAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & S_IFMT;
}

}  // namespace TestSupport
