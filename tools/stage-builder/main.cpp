// stage-builder: makes the game's generated content.
//   stage-builder tables --out assets/Common/Data    the six master tables
//   stage-builder stages --out assets                the 66 stage templates and the stage table
#include <cstring>
#include <iostream>
#include <string>

#include "tools/stage-builder/StagesCommand.h"
#include "tools/stage-builder/TablesCommand.h"

namespace {

// Returns 2, which keeps a wrong command line apart from the 1 of a failed tables run.
int Usage() {
  std::cerr << "usage: stage-builder tables|stages --out DIR\n"
               "  tables   write the master data tables (stage, hand, bracelet, arrow, present box,\n"
               "           special offers) under DIR, the folder of resource path Common/Data\n"
               "  stages   write the stage templates (Ingame/StageMesh) and the stage table under DIR,\n"
               "           the assets folder\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::string outDir;
  for (int i = 2; i < argc; ++i) {
    // An --out with nothing after it falls to the else branch and is reported as unknown. The ++i
    // below steps over the value so it isn't read as an argument itself, and a repeated --out
    // replaces the earlier one.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      outDir = argv[++i];
    } else {
      std::cerr << "stage-builder: unknown argument " << argv[i] << '\n';
      return Usage();
    }
  }
  if (command == "tables") {
    // Catches both a missing --out and an empty value, before anything is built.
    if (outDir.empty()) return Usage();
    return StageBuilder::RunTablesCommand(outDir);
  }
  if (command == "stages") {
    if (outDir.empty()) return Usage();
    return StageBuilder::RunStagesCommand(outDir);
  }
  // Reached only once the arguments have parsed, so a bad argument is reported ahead of a bad
  // command.
  std::cerr << "stage-builder: unknown command " << command << '\n';
  return Usage();
}
