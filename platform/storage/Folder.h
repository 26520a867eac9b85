#pragma once
// Folders the game makes for its files. Every level it creates is owner-only (0700), as the base
// directory rules ask of a user's data folders: what the player keeps there is theirs alone.
#include <string>

namespace Platform::Folder {

// Creates path and any missing parents. True when path is a folder afterwards; else false with
// *error naming the level that failed and why (a file in the place of a folder included).
bool Create(const std::string& path, std::string* error = nullptr);

}  // namespace Platform::Folder
