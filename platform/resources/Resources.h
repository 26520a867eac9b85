#pragma once
// Content by resource path. "Ingame/Weapon/Weapon_002" with extension "json" is the file
// assets/Ingame/Weapon/Weapon_002.json under the first asset root that has it. Roots are searched in
// order: the source tree's assets in development, the build's generated assets, a packaged copy.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Resources {

// Replaces the search roots (tests point them at a fixture folder).
void SetAssetRoots(std::vector<std::filesystem::path> roots);
void SetAssetRoot(const std::filesystem::path& root);
void AddAssetRoot(const std::filesystem::path& root);
const std::vector<std::filesystem::path>& AssetRoots();
// Finds the roots from the environment (CT_ASSET_DIR), the executable's folder and the build.
void InitDefaultRoots(const std::filesystem::path& executableDir);

std::optional<std::filesystem::path> FindFile(std::string_view resourcePath, std::string_view extension);
// The file's bytes as text; nothing (and no log) when it is missing, so callers word their own warning.
// A file found but not readable (no permission, not a regular file) gets a warning with the reason.
std::optional<std::string> LoadText(std::string_view resourcePath, std::string_view extension);
std::optional<std::vector<unsigned char>> LoadBytes(std::string_view resourcePath, std::string_view extension);

// Whether LoadJson would find a file for the path: "<path>.json", or the same text packed with gzip
// as "<path>.json.gz" (the stage templates ship so).
bool HasJson(std::string_view resourcePath);
// A parsed JSON resource, cached by path. On a missing file or a parse error, error says what and
// where (file, line and column) and the result is empty.
std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error = nullptr);
void ClearCache();

// Formats a resource path pattern such as "Ingame/Weapon/Weapon_{0:D3}" with one number.
std::string FormatPath(std::string_view pattern, int value);
// The same with two numbers: "{0...}" is first and "{1...}" second ("Weapon_{0:D3}_{1:D3}").
std::string FormatPath(std::string_view pattern, int first, int second);

}  // namespace Platform::Resources
