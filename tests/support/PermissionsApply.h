#pragma once
// Root reads and writes through any permission bits, and the test machines run as root. While one
// of these lives, the calling thread sets that override aside (it stays in its permitted set and
// comes back at the end), so an unreadable file or a folder that cannot be entered behaves for the
// test as it would for a player.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

class PermissionsApply {
 public:
  PermissionsApply() {
    if (::geteuid() != 0) {
      _active = true;
      return;
    }
    if (::syscall(SYS_capget, &_header, _saved) != 0) return;
    __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
    reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &_header, reduced) != 0) return;
    _dropped = true;
    _active = true;
  }
  ~PermissionsApply() {
    if (_dropped) (void)::syscall(SYS_capset, &_header, _saved);
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

  // False when the override could not be set aside: a permission case then proves nothing.
  bool Active() const { return _active; }

 private:
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _saved[2]{};
  bool _dropped = false;
  bool _active = false;
};

}  // namespace TestSupport
