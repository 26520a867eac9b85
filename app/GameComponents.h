#pragma once
// Registers every game component type that templates and scenes may name. The registrations live
// here, at the top, so that no folder has to know the ones above it.
namespace Project {

constexpr const char* BOOT_SCENE_NAME = "Boot";

void RegisterGameComponents();

}  // namespace Project
