// The include check on small planted trees: it must fail on every kind of include against the grain,
// name the file, line and include, and pass on includes that keep to the layering.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 matches none of the codes the tests expect (0, 1 and 2), so a check that did
// not end normally fails them all.
struct CheckRun {
  int exitCode = -1;
  std::string output;
};

class IncludeCheckTest : public ::testing::Test {
 protected:
  // The test of bad includes also calls this by hand before each case. That works because Write
  // replaces files that are already there.
  void SetUp() override {
    // The two layers that name each other after the bar may include each other both ways.
    // Permission also carries down the chain: battle lists only stage and weapons, yet its scene
    // includes vorn/Touch.h, reached through stage and data.
    Write("layers.txt",
          "platform:  | \n"
          "vorn: platform | \n"
          "data: vorn | \n"
          "weapons: data | stage\n"
          "stage: data | weapons\n"
          "battle: stage weapons | \n");
    Write("platform/core/Node.h", "#include <SDL2/SDL.h>\n");
    Write("vorn/Touch.h", "#include \"platform/core/Node.h\"\n");
    // The JSON header shows that not every library in angle brackets is held back from the upper
    // layers.
    Write("data/Table.h", "#include \"vorn/Touch.h\"\n#include <nlohmann/json.hpp>\n");
    Write("stage/Enemy.h", "#include \"weapons/Axe.h\"\n#include \"data/Table.h\"\n");
    Write("weapons/Axe.h", "#include \"stage/Enemy.h\"\n");
    Write("battle/Scene.cpp", "#include \"stage/Enemy.h\"\n#include \"vorn/Touch.h\"\n");
    Write("tests/battle/SceneTest.cpp", "#include \"battle/Scene.cpp\"\n");
  }

  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(_dir.Path()) / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the check starts.
    std::ofstream(path) << text;
  }

  CheckRun Run() {
    // popen reads only standard output, so standard error is joined to it to catch the messages
    // wherever they are written.
    const std::string command = std::string(CT_TEST_BINARY_DIR) + "/include-check --rules " +
                                (fs::path(_dir.Path()) / "layers.txt").string() + " --root " + _dir.Path() + " 2>&1";
    CheckRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) run.output += buffer.data();
    // The pipe is released first so that its deleter does not close it a second time; closing by
    // hand is the way to get the exit status.
    const int status = ::pclose(pipe.release());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  TestSupport::TempDirectory _dir;
};

TEST_F(IncludeCheckTest, ATreeThatKeepsToItsLayersPasses) {
  const CheckRun run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(IncludeCheckTest, EveryIncludeAgainstTheGrainFailsAndIsNamed) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"data/Rule.h", "#include \"battle/Scene.cpp\"\n",
       "data/Rule.h:1: \"battle/Scene.cpp\": data/ may not use battle/"},
      {"vorn/Sound.cpp", "\n#include \"data/Table.h\"\n",
       "vorn/Sound.cpp:2: \"data/Table.h\": vorn/ may not use data/"},
      {"data/remote/Key.h", "#include \"../../stage/Enemy.h\"\n",
       "data/remote/Key.h:1: \"../../stage/Enemy.h\": data/ may not use stage/"},
      {"stage/Mesh.cpp", "#include <btBulletDynamicsCommon.h>\n",
       "stage/Mesh.cpp:1: <btBulletDynamicsCommon.h>: engine library headers"},
      {"battle/Gl.h", "  #  include <GLES3/gl3.h>\n", "battle/Gl.h:1: <GLES3/gl3.h>: engine library headers"},
      {"tests/stage/EnemyTest.cpp", "#include <AL/al.h>\n",
       "tests/stage/EnemyTest.cpp:1: <AL/al.h>: engine library headers"},
      {"vorn/Crypt.cpp", "#include <openssl/evp.h>\n", "vorn/Crypt.cpp:1: <openssl/evp.h>: engine library headers"},
      {"tools/model-builder/Shapes.cpp", "#include <tiny_gltf.h>\n",
       "tools/model-builder/Shapes.cpp:1: <tiny_gltf.h>: engine library headers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    Write(c.file, c.text);
    const CheckRun run = Run();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    // Left in place, this file would make the next case exit with 1 whether or not its own include
    // was caught.
    fs::remove(fs::path(_dir.Path()) / c.file);
  }
}

// Exit code 2 keeps unusable rules apart from 1, the code for includes that break them.
TEST_F(IncludeCheckTest, MissingOrBrokenRulesAreAnErrorNotAPass) {
  Write("layers.txt", "this line has no colon\n");
  CheckRun run = Run();
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("layers.txt:1"), std::string::npos) << run.output;
  fs::remove(fs::path(_dir.Path()) / "layers.txt");
  run = Run();
  EXPECT_EQ(run.exitCode, 2) << run.output;
}

}  // namespace
