#pragma once
// The persistent data folder: where the save file, the platform preference store and the service
// stand-ins keep their files. On desktop it is a per-user data folder; the app overrides it for
// --data-dir (and on phones with the path the system gives), tests point it at a temporary folder.
#include <string>

namespace Platform::DataDirectory {

// The folder, without a trailing "/". Not created by asking; writers create it when they need it.
const std::string& Path();

// Replaces the folder for the rest of the run ("" restores the per-user default).
void SetPath(std::string path);

// $XDG_DATA_HOME/counterthrow, else $HOME/.local/share/counterthrow, else ./counterthrow-data.
std::string DefaultPath();

// Looks at the folder the first time it is used in a run (again after SetPath): a warning when a
// file or anything else that is not a folder is in its place, or when other users may write in
// it; and the temporary files that killed runs left there are removed. False when something that
// is not a folder is in its place. A folder that is not there yet is fine.
bool Prepare();

// Why path cannot be a data folder at all (something that is not a folder is in its place, or it
// cannot be looked at), or "" when it can (a folder, or nothing yet). For a folder named by hand:
// a run that went on would save nothing.
std::string Unusable(const std::string& path);

// Makes the folder (owner-only, parents too) when it is missing, then prepares it. False with
// *error saying why when it is not a folder afterwards.
bool Create(std::string* error = nullptr);

}  // namespace Platform::DataDirectory
