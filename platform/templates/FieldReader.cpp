/*
 * Reads the keys of one JSON object and remembers which names were asked for, so that
 * CheckAllRead, run after the reading, can find keys nobody wanted. Value makes a key known
 * whether or not the object has it, while Reserve admits names that may be present but not read.
 * References are only queued here, each with the function that assigns its target later.
 */
#include "platform/templates/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/templates/TemplateBuild.h"

namespace Platform {

FieldReader::FieldReader(const FieldValue& object, std::string owner) : _object(object), _owner(std::move(owner)) {}

bool FieldReader::Has(std::string_view key) const {
  return _object && _object.Json().is_object() && _object.Json().contains(key);
}

bool FieldReader::Known(std::string_view key) const {
  return std::find(_read.begin(), _read.end(), key) != _read.end() ||
         std::find(_reserved.begin(), _reserved.end(), key) != _reserved.end();
}

FieldValue FieldReader::Value(std::string_view key) {
  if (std::find(_reserved.begin(), _reserved.end(), key) != _reserved.end()) {
    // Such a key belongs to the entry around the fields; a field of that name could never be set.
    Error(key, "is reserved for the component entry and cannot be a field name");
    return {};
  }
  // Remembered even when the key is missing, so the known keys listed by CheckAllRead include
  // optional ones the file left out.
  if (!Known(key)) _read.emplace_back(key);
  return _object ? _object.Key(key) : FieldValue();
}

const nlohmann::json* FieldReader::ReadRaw(std::string_view key) {
  FieldValue v = Value(key);
  return v ? &v.Json() : nullptr;
}

void FieldReader::Reserve(std::string_view key) {
  if (std::find(_reserved.begin(), _reserved.end(), key) == _reserved.end()) _reserved.emplace_back(key);
}

void FieldReader::Error(std::string_view key, std::string_view message) {
  // An absent object has no log in its place, so the message is dropped.
  if (_object) _object.Log().Error(_object.KeyPlace(key), message);
}

void FieldReader::Warning(std::string_view key, std::string_view message) {
  if (_object) _object.Log().Warning(_object.KeyPlace(key), message);
}

Node* FieldReader::GetNode() const { return _object && _object.Place().site ? _object.Place().site->node : nullptr; }

void FieldReader::CheckAllRead() {
  if (!_object || !_object.Json().is_object()) return;
  // An empty field means the object is a whole document or node, so the unknown key is itself the
  // field at fault. Otherwise the object sits inside a field, and the complaint names that spot.
  const bool keysAreFields = _object.Place().field.empty();
  for (auto it = _object.Json().begin(); it != _object.Json().end(); ++it) {
    const std::string& k = it.key();
    if (Known(k)) continue;
    std::string known;
    for (const std::string& r : _read) known += (known.empty() ? "" : ", ") + r;
    const std::string list = known.empty() ? "" : fmt::format(" (known: {})", known);
    if (keysAreFields)
      _object.Log().Error(_object.KeyPlace(k),
                          fmt::format("{} has no field '{}'{}", _owner.empty() ? "this file" : _owner, k, list));
    else
      _object.Complain(fmt::format("{}has no key '{}'{}",
                                   _object.Place().inside.empty() && !_owner.empty() ? _owner + " " : "", k, list));
    return;  // one unknown key is enough to send the author back to the file
  }
}

void FieldReader::AddReference(const FieldValue& path, std::function<bool(Node*)> assign) {
  const TemplateSite* site = path.Place().site;
  if (!site) return path.Complain("is a reference, and references only exist in templates");
  ContentPlace place = path.Place();
  place.site = nullptr;  // the site is gone by the time references resolve
  // The value must be a string, which ReadRef and ReadRefList check first. Their assign functions
  // hold a reference to the caller's Ref or vector, which therefore has to stay in place until
  // references resolve.
  site->build->references.push_back(
      {site->refRoot, path.Log().File(), std::move(place), path.Json().get<std::string>(), std::move(assign)});
}

}  // namespace Platform
