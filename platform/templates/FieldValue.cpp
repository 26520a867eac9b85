/*
 * Converts single JSON values into C++ types and carries the place of each, so that a failed
 * conversion can say where it sits. Key and Item step into the structure and extend a copy of the
 * place; Get checks kind and range before it writes the target, and reports a misfit through
 * Expected to the log in that place. Get dereferences the JSON pointer unchecked, so an absent
 * value must be ruled out first. A FieldValue only points into the parsed document, which has to
 * outlive it.
 */
#include "platform/templates/FieldValue.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/core/MathUtil.h"

namespace Platform {
namespace {

// A number as a float when it is one that a float can hold; content's 1e300 must not become inf.
bool FiniteFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The range is tested as a double, because converting a double beyond the float range is
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}

// A whole number, whatever way the file wrote it (7, 7.0, 7e0), when it fits 64 bits.
bool WholeNumber(const nlohmann::json& j, int64_t& out) {
  // The library counts unsigned numbers as integers too, so they are tested first; a value above
  // the int64_t maximum would otherwise turn negative.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    out = j.get<int64_t>();
    return true;
  }
  if (!j.is_number_float()) return false;
  const double d = j.get<double>();
  // 9.0e18 lies below 2^63 (about 9.22e18), so the cast cannot overflow. 7.0 passes and 7.5 fails
  // the floor test.
  if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) >= 9.0e18) return false;
  out = static_cast<int64_t>(d);
  return true;
}

// Whole, though perhaps too large for any integer (1e20).
bool LooksWhole(const nlohmann::json& j) {
  if (j.is_number_integer()) return true;
  if (!j.is_number_float()) return false;
  const double d = j.get<double>();
  return std::isfinite(d) && d == std::floor(d);
}

// The leading space lets the text follow a noun directly: Between(1, 64) gives " from 1 to 64",
// and no limits give nothing.
template <class T>
std::string RangeText(const Limits<T>& limits) {
  if (limits.min && limits.max) return fmt::format(" from {} to {}", *limits.min, *limits.max);
  if (limits.min) return fmt::format(" from {}", *limits.min);
  if (limits.max) return fmt::format(" up to {}", *limits.max);
  return {};
}

template <class T>
bool Within(T v, const Limits<T>& limits) {
  return (!limits.min || v >= *limits.min) && (!limits.max || v <= *limits.max);
}

// The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw while a
// message is being worded.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

FieldValue FieldValue::Key(std::string_view key) const {
  // An absent value gives another absent value, so lookups can be chained and tested once at the
  // end.
  if (!_j || !_j->is_object()) return {};
  const auto it = _j->find(key);
  if (it == _j->end()) return {};
  return FieldValue(*it, KeyPlace(key));
}

// The first key on the way down becomes the field, and later ones extend inside. With prefix
// "Spinner.", key "speed" gives field "Spinner.speed"; key "time" under inside "burst 0" gives
// "burst 0 time" with lastSegment 8, just after the space.
ContentPlace FieldValue::KeyPlace(std::string_view key) const {
  ContentPlace p = _place;
  if (p.field.empty()) {
    p.field = p.fieldPrefix + std::string(key);
    p.inside.clear();
    p.lastSegment = 0;
  } else {
    const std::string text = p.quoteKeys ? fmt::format("\"{}\"", key) : std::string(key);
    const std::string separator = p.inside.empty() ? "" : p.quoteKeys ? ": " : " ";
    p.inside += separator;
    p.lastSegment = p.inside.size();
    p.inside += text;
  }
  p.lastKey = std::string(key);
  // Quoting covers the document's own keys; keys further down are written plain.
  p.quoteKeys = false;
  return p;
}

FieldValue FieldValue::Item(size_t i, std::string_view noun) const {
  if (!_j || !_j->is_array() || i >= _j->size()) return {};
  ContentPlace p = _place;
  const std::string label = fmt::format("{} {}", noun, i);
  // A plural key gives way to its item: inside "bursts" with noun "burst" and index 2 becomes
  // "burst 2", while the noun "item" gives "bursts item 2".
  if (!p.inside.empty() && p.lastKey == std::string(noun) + "s") {
    p.inside.replace(p.lastSegment, std::string::npos, label);
  } else {
    if (!p.inside.empty()) p.inside += p.quoteKeys ? ": " : " ";
    p.lastSegment = p.inside.size();
    p.inside += label;
  }
  // Without this, a list directly inside a list would overwrite its parent's label: "row 1" would
  // become "row 2" instead of "row 1 row 2".
  p.lastKey.clear();
  p.quoteKeys = false;
  return FieldValue((*_j)[i], std::move(p));
}

FieldValue FieldValue::Named(const std::string& label) const {
  FieldValue v = *this;
  v._place.inside.replace(v._place.lastSegment, std::string::npos, label);
  return v;
}

FieldValue FieldValue::AsDocument() const {
  FieldValue v = *this;
  v._place.quoteKeys = true;
  return v;
}

std::string FieldValue::Describe() const {
  const nlohmann::json& j = *_j;
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // A text of 41 bytes is cut to 37, with the dots after the closing quote. A character split by
    // the cut comes out as U+FFFD through Dump.
    return s.size() <= 40 ? Dump(j) : Dump(nlohmann::json(s.substr(0, 37))) + "...";
  }
  if (j.is_array()) {
    if (j.empty()) return "[]";
    // Up to six plain items are shown in full; longer or nested lists give their count. Messages
    // stay short and the recursion below goes one level deep, needing no place or log.
    bool flat = j.size() <= 6;
    for (size_t i = 0; flat && i < j.size(); ++i) flat = !j[i].is_structured();
    if (!flat) return fmt::format("a list of {} item{}", j.size(), j.size() == 1 ? "" : "s");
    std::string s = "[";
    for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + FieldValue(j[i], {}).Describe();
    return s + "]";
  }
  if (j.is_object()) return j.empty() ? "{}" : "an object";
  return Dump(j);
}

std::string FieldValue::Spot(std::string_view text) const {
  return _place.inside.empty() ? std::string(text) : fmt::format("{} {}", _place.inside, text);
}

void FieldValue::Expected(std::string_view what) const {
  Log().Error(_place, _place.inside.empty() ? fmt::format("expected {}, got {}", what, Describe())
                                            : fmt::format("{} must be {}, got {}", _place.inside, what, Describe()));
}

void FieldValue::Complain(std::string_view text) const { Log().Error(_place, Spot(text)); }

void FieldValue::Warn(std::string_view text) const { Log().Warning(_place, Spot(text)); }

bool FieldValue::SameNumber(int64_t v) const {
  int64_t mine = 0;
  return WholeNumber(*_j, mine) && mine == v;
}

bool FieldValue::Get(bool& out) const {
  if (!_j->is_boolean()) return Expected("true or false"), false;
  out = _j->get<bool>();
  return true;
}

bool FieldValue::Get(int& out, Limits<int> limits) const {
  int64_t v = 0;
  const bool exact = WholeNumber(*_j, v);
  // Separates a number that is too large from one that is not whole. Without limits, 1e20 is
  // answered with the int range and 1.5 with "a whole number"; with limits, both messages name
  // those instead.
  const bool whole = LooksWhole(*_j);
  const bool fits = exact && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  if (!fits) {
    const bool bounded = limits.min || limits.max;
    Expected(whole && !bounded ? "a whole number that fits an int (-2147483648 to 2147483647)"
                               : "a whole number" + RangeText(limits));
    return false;
  }
  if (!Within(static_cast<int>(v), limits)) return Expected("a whole number" + RangeText(limits)), false;
  out = static_cast<int>(v);
  return true;
}

bool FieldValue::Get(uint32_t& out) const {
  int64_t v = 0;
  // Compared as int64_t before the cast, which would turn -1 into 4294967295.
  if (!WholeNumber(*_j, v) || v < 0 || v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
    return Expected("a whole number from 0 to 4294967295"), false;
  out = static_cast<uint32_t>(v);
  return true;
}

bool FieldValue::Get(float& out, Limits<float> limits) const {
  float v = 0.0f;
  if (!_j->is_number()) return Expected("a number" + RangeText(limits)), false;
  if (!FiniteFloat(*_j, v)) return Expected("a finite number" + RangeText(limits)), false;
  // Limits apply after rounding to float, so a written 0.1 meets AtLeast(0.1f), although the
  // double 0.1 is slightly smaller than 0.1f.
  if (!Within(v, limits)) return Expected("a number" + RangeText(limits)), false;
  out = v;
  return true;
}

bool FieldValue::Get(std::string& out) const {
  if (!_j->is_string()) return Expected("a text"), false;
  out = _j->get<std::string>();
  return true;
}

namespace {
// [a, b, ...] with minCount to maxCount finite numbers; 0 when the shape is wrong, -1 when a number
// is not finite, else the count read.
int ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return 0;
    // Earlier items are already in out by now, as with [1, 1e300], so callers read into a local
    // and copy it on success.
    if (!FiniteFloat(j[i], out[i])) return -1;
  }
  return static_cast<int>(j.size());
}
}  // namespace

bool FieldValue::Get(glm::vec2& out) const {
  glm::vec2 v;
  const int n = ReadFloats(*_j, &v.x, 2, 2);
  if (n <= 0) return Expected(n < 0 ? "[x, y] of finite numbers" : "[x, y]"), false;
  out = v;
  return true;
}

bool FieldValue::Get(glm::vec3& out) const {
  glm::vec3 v;
  const int n = ReadFloats(*_j, &v.x, 3, 3);
  if (n <= 0) return Expected(n < 0 ? "[x, y, z] of finite numbers" : "[x, y, z]"), false;
  out = v;
  return true;
}

bool FieldValue::Get(glm::vec4& out) const {
  // Three numbers leave w untouched, so [r, g, b] gets alpha 1.
  glm::vec4 v(0, 0, 0, 1);
  const int n = ReadFloats(*_j, &v.x, 3, 4);
  if (n <= 0)
    return Expected(n < 0 ? "[r, g, b] or [r, g, b, a] of finite numbers" : "[r, g, b] or [r, g, b, a]"), false;
  out = v;
  return true;
}

bool FieldValue::Get(glm::quat& out) const {
  float v[4] = {0, 0, 0, 0};
  const int n = ReadFloats(*_j, v, 3, 4);
  if (n == 3) {
    out = Math::Euler(glm::vec3(v[0], v[1], v[2]));
    return true;
  }
  // The constructor takes w first, while content writes it last.
  const glm::quat q(v[3], v[0], v[1], v[2]);
  // A zero quaternion has no direction to normalise to.
  const float length = glm::length(q);
  // A failed read also reaches this test, hence the check of n. The length can overflow to
  // infinity for finite input such as [1e30, 0, 0, 0], which is refused as well.
  if (n == 4 && std::isfinite(length) && length > 1e-6f) {
    out = glm::normalize(q);
    return true;
  }
  Expected("Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  return false;
}

}  // namespace Platform
