#pragma once
// The autoplay driver of --autoplay runs: it plays in place of a finger. For now it starts the
// stage from the home screen; the battle bot plugs in here.
namespace Platform {
class Engine;
}

namespace App {
void InstallAutoplay(Platform::Engine& engine);
}
