#pragma once
// Where a value of authored content sits, and the one way a problem with it is worded:
//   assets/Ingame/Foo.json: node 'Root/Body/Arm', field Spinner.speed: expected a number, got "fast"
//   assets/Anim/Throw.json: field tracks: track 0 position key 2 must be [t, x, y, z], got [0, 1]
// File, then the template node (templates only), then the field (a component's "Type.key", a node's
// own key, or a top-level key of any other file), then what is wrong. A spot inside a structured
// field is named from the outside in ("burst 0 time", "clip 1: \"length\"").
#include <exception>
#include <string>
#include <string_view>

namespace Platform {

class ContentLog;
struct TemplateSite;

struct ContentPlace {
  ContentLog* log = nullptr;
  std::string node;                    // template node path; empty outside templates
  std::string fieldPrefix;             // put before a top-level key to make the field name ("Spinner.")
  std::string field;                   // empty while the value is the document or the whole node
  std::string inside;                  // the spot inside the field's value; empty for the value itself
  size_t lastSegment = 0;              // where the last segment of inside starts
  std::string lastKey;                 // that segment's key, when it is one (a list's key gives way to its items)
  bool quoteKeys = false;              // the value is a document of its own: its keys are written "in quotes"
  const TemplateSite* site = nullptr;  // while a template is built: what references need
};

class ContentLog {
 public:
  // Problems of one file; file is how messages name it ("" for content that is not from a file).
  explicit ContentLog(std::string file);
  // A log for one value whose failure costs only that value: its first error becomes one warning in
  // parent, ending in consequence ("drawing nothing"); its later errors are dropped as consequences.
  ContentLog(ContentLog& parent, std::string consequence);
  ContentLog(const ContentLog&) = delete;
  ContentLog& operator=(const ContentLog&) = delete;

  // How messages name the file of a resource path: "assets/Ingame/Foo.json".
  static std::string ResourceFile(std::string_view resourcePath);

  const std::string& File() const { return _file; }
  // The first error is kept (later ones are mostly its consequences); the load it belongs to fails.
  void Error(const ContentPlace& at, std::string_view problem);
  void Warning(const ContentPlace& at, std::string_view problem);
  bool Failed() const { return !_error.empty(); }
  // Every error reported, the first and the dropped ones: tells a reader whether its part went wrong.
  int ErrorCount() const { return _errorCount; }
  const std::string& FirstError() const { return _error; }
  // An error worded already, from content this file includes (a nested template).
  void Raise(const std::string& message);
  static std::string Format(std::string_view file, const ContentPlace& at, std::string_view problem);

  // Runs read with every exception it throws (the JSON library's above all) turned into this file's
  // error; false when it threw.
  template <class F>
  bool Guard(F&& read) {
    try {
      read();
      return true;
    } catch (const std::exception& e) {
      Raise(_file.empty() ? std::string(e.what()) : _file + ": " + e.what());
      return false;
    }
  }

  // A place at the top of this log's file: a document, or a template node.
  ContentPlace Top(std::string node = {}, std::string fieldPrefix = {});

 private:
  std::string _file;
  ContentLog* _parent = nullptr;
  std::string _consequence;
  std::string _error;
  int _errorCount = 0;
};

}  // namespace Platform
