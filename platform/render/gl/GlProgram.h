#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are logged with the program's name and the
// driver's log, and leave the program invalid (draws with it are then skipped): a broken shader on
// some phone's driver costs a pass, not the game. Other passes (particles, interface) use it too.
#include <string_view>

namespace Platform::Gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Needs a current GL context. False (with the log written) on failure.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  // Frees the GL program; call while the context exists (the destructor only forgets the id).
  void Destroy();

  bool IsValid() const { return _id != 0; }
  unsigned Id() const { return _id; }
  void Use() const;
  // The uniform's location, or -1 when the program has none by that name (the driver may drop
  // unused ones).
  int Uniform(const char* name) const;

 private:
  unsigned _id = 0;
};

}  // namespace Platform::Gl
