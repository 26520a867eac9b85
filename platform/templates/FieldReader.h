#pragma once
// The one reader of authored JSON: a component's fields in a template, a node's own keys, and every
// other content file (materials, meshes, clips, sprite atlases) read their objects through it.
//
//   void Spinner::ReadFields(FieldReader& f) {
//     f.Read("speed", _speed, AtLeast(0.0f));       // a finite float from 0
//     f.Read("count", _count, Between(1, 64));       // a whole number that fits
//     f.ReadEnum("mode", _mode, {{"Once", Mode::Once}, {"Loop", Mode::Loop}});
//     f.ReadRef("target", _target);                  // "Body/Arm", resolved once the tree exists
//     f.ReadObjects("stops", "stop", [&](FieldReader& s, size_t) { s.Read("time", ...); });
//   }
//
// Every key read is known; CheckAllRead reports the others, so a typo in content is an error naming
// file, node and field instead of a silently ignored value. A missing key leaves the value as it is
// (the default); a value that does not fit is an error in the form of ContentLog.h, and the value
// is left as it was.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/templates/FieldValue.h"

namespace Platform {

class FieldReader {
 public:
  // Reads the JSON object in object. owner names it where unknown keys are reported ("Spinner", "a
  // node"); without one the object's own place is named.
  explicit FieldReader(const FieldValue& object, std::string owner = {});

  bool Has(std::string_view key) const;
  // The value under key (absent when missing), now a known key.
  FieldValue Value(std::string_view key);

  // True when the key is there and its value fits (and is now in v).
  template <class T, class... Limit>
  bool Read(std::string_view key, T& v, Limit... limits) {
    FieldValue j = Value(key);
    return j && j.Get(v, limits...);
  }
  template <class E>
  bool ReadEnum(std::string_view key, E& v, EnumNames<E> names) {
    FieldValue j = Value(key);
    return j && j.GetEnum(v, names);
  }
  // The object under key, read by read(FieldReader&); its unknown keys are reported.
  template <class F>
  void ReadObject(std::string_view key, F&& read, std::string owner = {}) {
    if (FieldValue j = Value(key)) j.ReadObject(std::forward<F>(read), std::move(owner));
  }
  // A list of objects under key, each read by read(FieldReader&, index) and named "<noun> <index>".
  template <class F>
  void ReadObjects(std::string_view key, std::string_view noun, F&& read) {
    FieldValue j = Value(key);
    if (!j) return;
    if (!j.IsArray()) return j.Expected("a list");
    for (size_t i = 0; i < j.Size(); ++i) j.Item(i, noun).ReadObject([&](FieldReader& item) { read(item, i); });
  }
  // Reads key with read(FieldValue) where a problem costs only this field: one warning ending in
  // consequence ("drawing nothing"), and the template still loads. False when there was a problem.
  template <class F>
  bool ReadSoftly(std::string_view key, std::string consequence, F&& read) {
    FieldValue j = Value(key);
    if (!j) return true;
    ContentLog soft(j.Log(), std::move(consequence));
    read(j.ReportingTo(soft));
    return !soft.Failed();
  }
  // The raw value, now a known key. Prefer Value(): it knows where the value sits.
  const nlohmann::json* ReadRaw(std::string_view key);

  // A node or a component of the same template by path from the template's root ("" or "." is the
  // root, "Body/RightArm", "/Other/Root" for another top node of a scene). null leaves the
  // reference empty. Filled in once the whole tree exists.
  template <class T>
  void ReadRef(std::string_view key, Ref<T>& out) {
    FieldValue j = Value(key);
    if (!j || j.IsNull()) return;
    if (!j.IsString()) return j.Expected("a path text");
    AddReference(j, [&out](Node* target) { return Assign(out, target); });
  }
  template <class T>
  void ReadRefList(std::string_view key, std::vector<Ref<T>>& out) {
    FieldValue j = Value(key);
    if (!j || j.IsNull()) return;
    if (!j.IsArray()) return j.Expected("a list of paths");
    out.assign(j.Size(), Ref<T>());
    for (size_t i = 0; i < j.Size(); ++i) {
      FieldValue item = j.Item(i, "path");
      if (item.IsNull()) continue;
      if (!item.IsString()) return item.Expected("a path text");
      AddReference(item, [&out, i](Node* target) { return Assign(out[i], target); });
    }
  }

  // A problem with one field that fails the load.
  void Error(std::string_view key, std::string_view message);
  // A problem that costs only this field (the component falls back to a default): one warning
  // naming the file, the node and the field; the load goes on.
  void Warning(std::string_view key, std::string_view message);
  // The node whose component reads (templates only; nullptr elsewhere).
  Node* GetNode() const;
  const FieldValue& Object() const { return _object; }

  // A key that belongs to the enclosing entry ("type" of a component): never a field, never unknown.
  void Reserve(std::string_view key);
  // Reports keys present but never read.
  void CheckAllRead();

 private:
  template <class T>
  static bool Assign(Ref<T>& out, Node* target) {
    if constexpr (std::is_same_v<T, Node>) {
      out = target;
      return true;
    } else {
      T* c = target->GetComponent<T>();
      out = c;
      return c != nullptr;
    }
  }
  bool Known(std::string_view key) const;
  void AddReference(const FieldValue& path, std::function<bool(Node*)> assign);

  FieldValue _object;
  std::string _owner;
  std::vector<std::string> _read;
  std::vector<std::string> _reserved;
};

}  // namespace Platform

namespace Platform {
template <class F>
bool FieldValue::ReadObject(F&& read, std::string owner) const {
  if (!_j->is_object()) return Expected("an object"), false;
  const int errorsBefore = Log().ErrorCount();
  FieldReader reader(*this, std::move(owner));
  read(reader);
  reader.CheckAllRead();
  return Log().ErrorCount() == errorsBefore;
}
}  // namespace Platform
