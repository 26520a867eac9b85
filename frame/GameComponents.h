#pragma once
// Registers every game component type that templates and scenes may name.
namespace Project {

constexpr const char* BOOT_SCENE_NAME = "Boot";

void RegisterGameComponents();

}  // namespace Project
