#include "platform/templates/FieldReader.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

#include "platform/core/MathUtil.h"
#include "platform/device/Log.h"
#include "platform/templates/TemplateBuild.h"

namespace Platform {

void TemplateBuild::Fail(const std::string& nodePath, const std::string& message) {
  if (!error.empty()) return;  // the first error is the one worth reading
  error = fmt::format("{}: node '{}': {}", sourceName, nodePath, message);
}

FieldReader::FieldReader(const nlohmann::json& fields, TemplateBuild& build, Node* refRoot, Node* node,
                         std::string componentType, std::string nodePath)
    : _fields(fields),
      _build(build),
      _refRoot(refRoot),
      _node(node),
      _componentType(std::move(componentType)),
      _nodePath(std::move(nodePath)) {}

bool FieldReader::Has(std::string_view key) const {
  return _fields.is_object() && _fields.contains(key);
}

const nlohmann::json* FieldReader::Take(std::string_view key) {
  if (key == "type" || key == "enabled") {
    // Those keys belong to the component entry itself; a field of that name could never be set.
    Error(key, "is reserved for the component entry and cannot be a field name");
    return nullptr;
  }
  if (std::find(_read.begin(), _read.end(), key) == _read.end()) _read.emplace_back(key);
  if (!_fields.is_object()) return nullptr;
  auto it = _fields.find(key);
  return it == _fields.end() ? nullptr : &*it;
}

void FieldReader::Error(std::string_view key, std::string_view message) {
  _build.Fail(_nodePath, fmt::format("{}.{}: {}", _componentType, key, message));
}

void FieldReader::Warning(std::string_view key, std::string_view message) {
  Log::Warningf("{}: node '{}': {}.{}: {}", _build.sourceName, _nodePath, _componentType, key, message);
}

void FieldReader::CheckAllRead() {
  if (!_fields.is_object()) return;
  for (auto it = _fields.begin(); it != _fields.end(); ++it) {
    const std::string& k = it.key();
    if (k == "type" || k == "enabled") continue;
    if (std::find(_read.begin(), _read.end(), k) == _read.end()) {
      _build.Fail(_nodePath, fmt::format("{} has no field '{}'", _componentType, k));
      return;
    }
  }
}

void FieldReader::AddReference(std::string key, std::string path, std::function<bool(Node*)> assign) {
  _build.references.push_back(
      {_refRoot, _nodePath, _componentType + "." + key, std::move(path), std::move(assign)});
}

bool FieldReader::ReadValue(const nlohmann::json& j, int& v) {
  if (!j.is_number()) return false;
  if (j.is_number_integer()) {
    const long long wide = j.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    v = static_cast<int>(wide);
    return true;
  }
  // A fractional or huge number from content must not turn into undefined behaviour.
  const double d = j.get<double>();
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return false;
  v = static_cast<int>(d);
  return true;
}
bool FieldReader::ReadValue(const nlohmann::json& j, float& v) {
  if (!j.is_number()) return false;
  v = j.get<float>();
  return true;
}
bool FieldReader::ReadValue(const nlohmann::json& j, bool& v) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}
bool FieldReader::ReadValue(const nlohmann::json& j, std::string& v) {
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}
namespace {
template <int N>
bool ReadFloats(const nlohmann::json& j, float* out, int minCount) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace
bool FieldReader::ReadValue(const nlohmann::json& j, glm::vec2& v) { return ReadFloats<2>(j, &v.x, 2); }
bool FieldReader::ReadValue(const nlohmann::json& j, glm::vec3& v) { return ReadFloats<3>(j, &v.x, 3); }
bool FieldReader::ReadValue(const nlohmann::json& j, glm::vec4& v) {
  glm::vec4 t(0, 0, 0, 1);
  if (!ReadFloats<4>(j, &t.x, 3)) return false;
  v = t;
  return true;
}

void FieldReader::Read(std::string_view key, bool& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected true or false");
}
void FieldReader::Read(std::string_view key, int& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected a number");
}
void FieldReader::Read(std::string_view key, float& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected a number");
}
void FieldReader::Read(std::string_view key, std::string& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected a text");
}
void FieldReader::Read(std::string_view key, glm::vec2& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected [x, y]");
}
void FieldReader::Read(std::string_view key, glm::vec3& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected [x, y, z]");
}
void FieldReader::Read(std::string_view key, glm::vec4& v) {
  if (const auto* j = Take(key); j && !ReadValue(*j, v)) Error(key, "expected [r, g, b] or [r, g, b, a]");
}
void FieldReader::Read(std::string_view key, glm::quat& v) {
  const auto* j = Take(key);
  if (!j) return;
  if (j->is_array() && j->size() == 3) {
    glm::vec3 e;
    if (ReadValue(*j, e)) {
      v = Math::Euler(e);
      return;
    }
  } else if (j->is_array() && j->size() == 4) {
    glm::vec4 q;
    if (ReadValue(*j, q)) {
      v = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
      return;
    }
  }
  Error(key, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
}

}  // namespace Platform
