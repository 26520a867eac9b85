#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/resources/BudgetCache.h"
#include "platform/resources/Gzip.h"
#include "platform/resources/JsonText.h"
#include "platform/storage/RegularFile.h"

namespace Platform::Resources {
namespace {
// CT_ASSET_DIR first, then the folders beside the executable (a packaged game), then the source tree
// the game was built from.
std::vector<std::filesystem::path> DefaultRoots(const std::filesystem::path* executableDir) {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("CT_ASSET_DIR"); env && *env) roots.emplace_back(env);
  std::error_code ec;
  // The error_code overload answers false for a folder that is missing or cannot be queried,
  // instead of throwing.
  if (executableDir)
    for (const auto& candidate : {*executableDir / "assets", *executableDir / ".." / "assets"})
      if (std::filesystem::is_directory(candidate, ec)) roots.push_back(candidate);
#ifdef CT_SOURCE_ASSET_DIR
  roots.emplace_back(CT_SOURCE_ASSET_DIR);
#endif
  return roots;
}

// Until someone sets them, the roots come from the environment and the source tree, so tests and
// tools find the shipped content without any set-up.
std::vector<std::filesystem::path>& Roots() {
  static std::vector<std::filesystem::path> roots = DefaultRoots(nullptr);
  return roots;
}
// Parsed files stay cached while they are used often; every stage brings a template of its own that
// no other stage reads, so a long sitting would otherwise keep every stage it ever played. The cache
// keeps up to a budget of source bytes (a parse takes several times its text) and lets the files
// used least recently go first: what one stage's play reads again and again (figures, weapons,
// effects, interface) stays, and the stage templates, read once a visit, go. A holder of one keeps
// its copy, and a look-up finds it while it is held (the parsed clips that hang off a file see it
// go and let go too).
constexpr size_t JSON_CACHE_BUDGET_BYTES = size_t{512} << 10;

BudgetCache<nlohmann::json>& JsonCache() {
  static BudgetCache<nlohmann::json> cache(JSON_CACHE_BUDGET_BYTES);
  return cache;
}

// Resource paths come from content; keep them inside the asset roots.
bool IsSafeResourcePath(std::string_view p) {
  // A leading slash matters because joining a root with an absolute path discards the root.
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    // Whole components are compared, so "a/../b" is refused while "a..b" passes.
    if (p.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

void SetAssetRoots(std::vector<std::filesystem::path> roots) {
  Roots() = std::move(roots);
  ClearCache();
}
void SetAssetRoot(const std::filesystem::path& root) { SetAssetRoots({root}); }
// The new root goes last, so earlier roots keep precedence and cached documents can stay. Failed
// loads are not cached, so a resource missing until now is searched for again.
void AddAssetRoot(const std::filesystem::path& root) {
  for (const auto& r : Roots())
    if (r == root) return;
  Roots().push_back(root);
}
const std::vector<std::filesystem::path>& AssetRoots() { return Roots(); }

void InitDefaultRoots(const std::filesystem::path& executableDir) { SetAssetRoots(DefaultRoots(&executableDir)); }

std::optional<std::filesystem::path> FindFile(std::string_view resourcePath, std::string_view ext) {
  if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
  std::string rel(resourcePath);
  if (!ext.empty()) {
    // Appended instead of replacing an extension, so a dot in the name survives: "v1.5" becomes
    // "v1.5.json".
    rel += '.';
    rel += ext;
  }
  std::error_code ec;
  for (const auto& root : Roots()) {
    std::filesystem::path p = root / rel;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view resourcePath, std::string_view ext) {
  auto path = FindFile(resourcePath, ext);
  if (!path) return std::nullopt;
  FileBytes file = ReadRegularFile(path->string());
  if (!file.Ok()) {
    // Found a moment ago, so whatever stops the read now is worth a word of its own.
    Log::Warningf("{}", file.error);
    return std::nullopt;
  }
  return std::move(file.bytes);
}

std::optional<std::vector<unsigned char>> LoadBytes(std::string_view resourcePath, std::string_view ext) {
  auto text = LoadText(resourcePath, ext);
  if (!text) return std::nullopt;
  return std::vector<unsigned char>(text->begin(), text->end());
}

namespace {
constexpr std::string_view PACKED_JSON_SUFFIX = ".gz";

// A JSON resource is "<path>.json", or the same text packed as "<path>.json.gz" (the stage
// templates). Each root is asked for both before the next, so a test's fixture of plain text still
// stands in front of the packed file it replaces.
std::optional<std::filesystem::path> FindJsonFile(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
  const std::string plain = std::string(resourcePath) + ".json";
  const std::string packed = plain + std::string(PACKED_JSON_SUFFIX);
  std::error_code ec;
  for (const auto& root : Roots())
    for (const std::string* rel : {&plain, &packed})
      if (std::filesystem::path p = root / *rel; std::filesystem::is_regular_file(p, ec)) return p;
  return std::nullopt;
}
}  // namespace

bool HasJson(std::string_view resourcePath) { return FindJsonFile(resourcePath).has_value(); }

std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error) {
  std::string key(resourcePath);
  if (auto cached = JsonCache().Find(key)) return cached;
  auto path = FindJsonFile(key);
  if (!path) {
    if (error) *error = fmt::format("missing resource '{}' (no {}.json under the asset roots)", key, key);
    return nullptr;
  }
  FileBytes file = ReadRegularFile(path->string());
  if (!file.Ok()) {
    if (error) *error = file.error;
    return nullptr;
  }
  if (path->extension() == PACKED_JSON_SUFFIX) {
    std::string why;
    auto unpacked = Gzip::Unpack(file.bytes, why);
    if (!unpacked) {
      if (error) *error = fmt::format("'{}' cannot be unpacked: {}", path->string(), why);
      return nullptr;
    }
    file.bytes = std::move(*unpacked);
  }
  const std::string& text = file.bytes;
  std::string reason;
  auto parsed = JsonText::Parse(text, reason);
  if (!parsed) {
    if (error) *error = fmt::format("'{}' is not valid JSON: {}", path->string(), reason);
    return nullptr;
  }
  auto json = std::make_shared<const nlohmann::json>(std::move(*parsed));
  JsonCache().Put(key, json, text.size());
  return json;
}

void ClearCache() { JsonCache().Clear(); }

namespace {

// Content writes the number placeholders as "{0}", "{1}", "{0:D3}" (zero-padded to three digits). A
// placeholder past the numbers given stays as written.
std::string FormatNumbers(std::string_view pattern, const int* values, int count) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (size_t i = 0; i < pattern.size();) {
    // Comparing the digit with count also bounds the index into values: with one number given,
    // "{1}" fails here and is copied as it stands.
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] < '0' + count) {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view placeholder = pattern.substr(i + 2, close - i - 2);
        int width = 0;
        if (placeholder.size() >= 2 && placeholder[0] == ':' && (placeholder[1] == 'D' || placeholder[1] == 'd')) {
          for (char ch : placeholder.substr(2))
            if (ch >= '0' && ch <= '9') width = width * 10 + (ch - '0');
        }
        // The digit must be followed directly by the closing brace or a colon. "{10}" leaves "0"
        // as the placeholder, so it is copied unchanged.
        if (placeholder.empty() || placeholder[0] == ':') {
          // "{0:D3}" with 7 has width 3 and gives "007", while 1234 comes out in full. Width 0, as
          // for "{0}", adds no padding.
          out += fmt::format("{:0{}d}", values[pattern[i + 1] - '0'], width);
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i++];
  }
  return out;
}

}  // namespace

std::string FormatPath(std::string_view pattern, int value) { return FormatNumbers(pattern, &value, 1); }

std::string FormatPath(std::string_view pattern, int first, int second) {
  const int values[] = {first, second};
  return FormatNumbers(pattern, values, 2);
}

}  // namespace Platform::Resources
