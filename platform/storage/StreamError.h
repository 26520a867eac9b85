#pragma once
// What the file stream and the binary reader and writer throw when a file cannot be read or written
// as asked: an early end, a length that does not fit, a failed system call. The text names the file.
#include <stdexcept>
#include <string>

namespace Platform {

class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Platform
