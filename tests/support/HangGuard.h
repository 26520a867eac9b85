#pragma once
// A FIFO opened for reading waits for a writer for ever. Tests that put one where a file is
// expected arm this guard, so a regression fails the test in seconds instead of stalling the suite.
#include <signal.h>
#include <unistd.h>

namespace TestSupport {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 20) {
    struct sigaction action {};
    action.sa_handler = [](int) {
      constexpr char TEXT[] = "\nHangGuard: the test hung (a read waiting on a FIFO or a device?)\n";
      (void)!::write(2, TEXT, sizeof TEXT - 1);
      ::_exit(124);
    };
    ::sigaction(SIGALRM, &action, &_previous);
    ::alarm(seconds);
  }
  ~HangGuard() {
    ::alarm(0);
    ::sigaction(SIGALRM, &_previous, nullptr);
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  struct sigaction _previous {};
};

}  // namespace TestSupport
