#pragma once
// Authored enumerations are written by name ("Sliced", "MiddleCenter"); a number is accepted too.
// An unknown name is a content error, reported like any other bad field.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/templates/FieldReader.h"

namespace Platform::UI {

template <class T>
void ReadEnumField(FieldReader& fields, std::string_view key, T& value,
                   std::initializer_list<std::pair<std::string_view, T>> names) {
  const nlohmann::json* j = fields.ReadRaw(key);
  if (!j) return;
  if (j->is_number_integer()) {
    const int i = j->get<int>();
    for (const auto& [n, v] : names)
      if (static_cast<int>(v) == i) {
        value = v;
        return;
      }
    return fields.Error(key, "no such value: " + std::to_string(i));
  }
  if (j->is_string()) {
    const std::string s = j->get<std::string>();
    for (const auto& [n, v] : names)
      if (n == s) {
        value = v;
        return;
      }
    std::string known;
    for (const auto& [n, v] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    return fields.Error(key, "unknown value \"" + s + "\" (known: " + known + ")");
  }
  fields.Error(key, "expected a name or a number");
}

}  // namespace Platform::UI
