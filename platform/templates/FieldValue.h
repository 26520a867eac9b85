#pragma once
// One value of authored content and where it sits. Every conversion checks the kind and the range
// (a whole number that fits an int, a finite float, limits the field sets) and, when the value does
// not fit, reports "expected <what>, got <value>" at the value's place and leaves the target alone.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/templates/ContentLog.h"

namespace Platform {

class FieldReader;

// Bounds a number field accepts, inclusive.
template <class T>
struct Limits {
  std::optional<T> min;
  std::optional<T> max;
};
template <class T>
constexpr Limits<T> AtLeast(T v) {
  return {v, std::nullopt};
}
template <class T>
constexpr Limits<T> AtMost(T v) {
  return {std::nullopt, v};
}
template <class T>
constexpr Limits<T> Between(T lo, T hi) {
  return {lo, hi};
}

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

class FieldValue {
 public:
  FieldValue() = default;  // absent
  FieldValue(const nlohmann::json& j, ContentPlace place) : _j(&j), _place(std::move(place)) {}

  explicit operator bool() const { return _j != nullptr; }
  const nlohmann::json& Json() const { return *_j; }
  const ContentPlace& Place() const { return _place; }
  ContentLog& Log() const { return *_place.log; }

  bool IsNull() const { return _j->is_null(); }
  bool IsString() const { return _j->is_string(); }
  bool IsNumber() const { return _j->is_number(); }
  bool IsObject() const { return _j->is_object(); }
  bool IsArray() const { return _j->is_array(); }

  // True when the value fits (and out holds it); otherwise the problem is reported.
  bool Get(bool& out) const;
  bool Get(int& out, Limits<int> limits = {}) const;
  bool Get(uint32_t& out) const;
  bool Get(float& out, Limits<float> limits = {}) const;
  bool Get(std::string& out) const;
  bool Get(glm::vec2& out) const;
  bool Get(glm::vec3& out) const;
  bool Get(glm::vec4& out) const;  // also colours: [r, g, b] or [r, g, b, a]
  bool Get(glm::quat& out) const;  // Euler degrees [x, y, z] or a quaternion [x, y, z, w]
  // Enumerations without a name table (flag sets) are read as their number.
  template <class E>
  requires std::is_enum_v<E>
  bool Get(E& out) const {
    int i = static_cast<int>(out);
    if (!Get(i)) return false;
    out = static_cast<E>(i);
    return true;
  }
  template <class T>
  bool Get(std::vector<T>& out) const {
    if (!_j->is_array()) return Expected("a list"), false;
    std::vector<T> items(_j->size());
    for (size_t i = 0; i < items.size(); ++i)
      if (!Item(i).Get(items[i])) return false;
    out = std::move(items);
    return true;
  }
  // An enumeration written by name ("Sliced"), or by the number of one of the named values.
  template <class E>
  bool GetEnum(E& out, EnumNames<E> names) const {
    if (_j->is_string()) {
      const auto& s = _j->get_ref<const std::string&>();
      for (const auto& [n, v] : names)
        if (n == s) return out = v, true;
    } else if (_j->is_number_integer()) {
      for (const auto& [n, v] : names)
        if (SameNumber(static_cast<int64_t>(v))) return out = v, true;
    }
    std::string known;
    for (const auto& [n, v] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    Expected("one of " + known);
    return false;
  }

  // Structure. A missing key gives an absent value; these never report anything by themselves.
  FieldValue Key(std::string_view key) const;
  // Where the value under key sits, whether or not there is one.
  ContentPlace KeyPlace(std::string_view key) const;
  size_t Size() const { return _j->is_array() ? _j->size() : 0; }
  // Item i of a list, named "<noun> <i>"; a list under the plural key ("tracks") is named by its item.
  FieldValue Item(size_t i, std::string_view noun = "item") const;
  // The same value under another name for its last segment ("sprite 'coin'" for "sprite 3").
  FieldValue Named(const std::string& label) const;
  // The same value with its problems going to log (a softer one: see ContentLog).
  FieldValue ReportingTo(ContentLog& log) const {
    FieldValue v = *this;
    v._place.log = &log;
    return v;
  }
  // A value that is a document of its own kind (an inline clip): its keys are written in quotes.
  FieldValue AsDocument() const;
  // Reads the value as an object with read(FieldReader&), then reports keys it did not read. owner
  // names the object in that report ("a node"). False when the value is no object or had a problem.
  template <class F>
  bool ReadObject(F&& read, std::string owner = {}) const;

  // Problems with the value: "expected <what>, got <value>" ("<spot> must be ..." inside a field).
  void Expected(std::string_view what) const;
  // Any other problem: "<spot> <text>".
  void Complain(std::string_view text) const;
  void Warn(std::string_view text) const;
  // The value in a few characters, for messages.
  std::string Describe() const;

 private:
  bool SameNumber(int64_t v) const;
  std::string Spot(std::string_view text) const;

  const nlohmann::json* _j = nullptr;
  ContentPlace _place;
};

}  // namespace Platform

// FieldReader completes what FieldValue::ReadObject needs.
#include "platform/templates/FieldReader.h"
