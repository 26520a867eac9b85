#include "platform/app/Engine.h"

int main() {
  Platform::Engine engine(Platform::EngineConfig{});
  engine.Run(1);
  return 0;
}
