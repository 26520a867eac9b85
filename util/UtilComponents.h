#pragma once
// Registers the shared helper components that templates may name.
namespace Project {

void RegisterUtilComponents();

}  // namespace Project
