#pragma once
// What a component sees of its authored fields while a template is built. Every key it reads is
// marked known; keys nobody read are reported as unknown fields, so a typo in content is an error
// with the file and node named instead of a silently ignored value.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Platform {

struct TemplateBuild;

class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, TemplateBuild& build, Node* refRoot, Node* node,
              std::string componentType, std::string nodePath);

  bool Has(std::string_view key) const;
  // Missing keys leave the value as it is (the component's default). A value of the wrong kind is an
  // error.
  void Read(std::string_view key, bool& v);
  void Read(std::string_view key, int& v);
  void Read(std::string_view key, float& v);
  void Read(std::string_view key, std::string& v);
  void Read(std::string_view key, glm::vec2& v);
  void Read(std::string_view key, glm::vec3& v);
  void Read(std::string_view key, glm::vec4& v);  // also colours: [r, g, b] or [r, g, b, a], 0..1
  void Read(std::string_view key, glm::quat& v);  // Euler degrees [x, y, z] or [x, y, z, w]
  template <class T>
    requires std::is_enum_v<T>
  void Read(std::string_view key, T& v) {
    int i = static_cast<int>(v);
    Read(key, i);
    v = static_cast<T>(i);
  }
  template <class T>
  void Read(std::string_view key, std::vector<T>& v) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_array()) return Error(key, "expected a list");
    v.clear();
    for (size_t i = 0; i < j->size(); ++i) {
      T item{};
      if (!ReadValue((*j)[i], item)) return Error(key, "list item " + std::to_string(i) + " has the wrong kind");
      v.push_back(item);
    }
  }
  // The raw value, for components with structured fields of their own.
  const nlohmann::json* ReadRaw(std::string_view key) { return Take(key); }

  // A node or a component of the same template by path from the template's root ("" or "." is the
  // root, "Body/RightArm"). null leaves the reference empty. Filled in once the whole tree exists.
  template <class T>
  void ReadRef(std::string_view key, Ref<T>& out) {
    const nlohmann::json* j = Take(key);
    if (!j || j->is_null()) return;
    if (!j->is_string()) return Error(key, "a reference must be a path text");
    AddReference(std::string(key), j->get<std::string>(), [&out](Node* target) {
      if constexpr (std::is_same_v<T, Node>) {
        out = target;
        return true;
      } else {
        T* c = target->GetComponent<T>();
        out = c;
        return c != nullptr;
      }
    });
  }
  template <class T>
  void ReadRefList(std::string_view key, std::vector<Ref<T>>& out) {
    const nlohmann::json* j = Take(key);
    if (!j || j->is_null()) return;
    if (!j->is_array()) return Error(key, "expected a list of paths");
    out.assign(j->size(), Ref<T>());
    for (size_t i = 0; i < j->size(); ++i) {
      if ((*j)[i].is_null()) continue;
      if (!(*j)[i].is_string()) return Error(key, "a reference must be a path text");
      AddReference(std::string(key) + "[" + std::to_string(i) + "]", (*j)[i].get<std::string>(),
                   [&out, i](Node* target) {
                     if constexpr (std::is_same_v<T, Node>) {
                       out[i] = target;
                       return true;
                     } else {
                       T* c = target->GetComponent<T>();
                       out[i] = c;
                       return c != nullptr;
                     }
                   });
    }
  }

  // Reports a problem with one field; the template then fails to load.
  void Error(std::string_view key, std::string_view message);
  // Reports a problem that costs only this field (the component falls back to a default): one
  // warning naming the file, the node and the field; the template still loads.
  void Warning(std::string_view key, std::string_view message);
  Node* GetNode() const { return _node; }
  // Keys present but not read (after ReadFields).
  void CheckAllRead();

 private:
  const nlohmann::json* Take(std::string_view key);
  void AddReference(std::string key, std::string path, std::function<bool(Node*)> assign);
  static bool ReadValue(const nlohmann::json& j, int& v);
  static bool ReadValue(const nlohmann::json& j, float& v);
  static bool ReadValue(const nlohmann::json& j, bool& v);
  static bool ReadValue(const nlohmann::json& j, std::string& v);
  static bool ReadValue(const nlohmann::json& j, glm::vec2& v);
  static bool ReadValue(const nlohmann::json& j, glm::vec3& v);
  static bool ReadValue(const nlohmann::json& j, glm::vec4& v);

  const nlohmann::json& _fields;
  TemplateBuild& _build;
  Node* _refRoot;
  Node* _node;
  std::string _componentType;
  std::string _nodePath;  // from the template's root, for messages
  std::vector<std::string> _read;
};

}  // namespace Platform
