#pragma once
// The game's own key-value store for everything it saves. It lives in memory as two index-aligned
// lists (with a hash index of the keys) and is written in full, every field encrypted, to one file
// in the persistent data folder, but only when something changed since the last write.
//
// All state is static: the store is loaded on first use and lives for the whole process. The
// component exists only to hear the application pause, which writes the store.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Component.h"

// The save file's classes keep the names their file format was documented with.
// NOLINTBEGIN(readability-identifier-naming)
namespace Platform {
class Node;
}

class PlayerPrefs : public Platform::Component {
 public:
  static constexpr std::string_view FileName = "BaseSystemPlayerPrefs.dat";
  // A damaged save is copied to "<file>.damaged" before anything can write over it.
  static constexpr std::string_view DAMAGED_COPY_SUFFIX = ".damaged";
  // The one key that is mirrored in the platform's own preference store.
  static constexpr std::string_view UUID = "uuid";

  // Whether the file is encrypted; set to true when the store initialises.
  static inline bool IsEncrypt = true;

  // A value is an int, a float or a string while in memory; after a load every value is the text
  // that was written.
  using Value = std::variant<int, float, std::string>;

  // The in-memory store: unique keys (ordinal comparison) in insertion order.
  class PlayerPrefsData {
   public:
    enum class LoadStatus : int {
      Loaded = 0,      // every pair was read
      NotOpened = 1,   // no readable file: the store is unchanged
      Damaged = 2,     // the pairs before the damaged field were kept, the rest is lost
      Unreadable = 3,  // a file is there but cannot be read (no permission, not a regular file, a
                       // folder on the way that is not one): the store is unchanged
    };

    size_t GetCount() const { return key.size(); }
    bool Contains(std::string_view k) const { return IndexOf(k).has_value(); }
    // The value or nothing.
    const Value* Get(std::string_view k) const;
    // Set, DeleteKey and DeleteAll mark the store changed (DeleteKey even for an absent key).
    void Set(std::string_view k, Value v);
    void DeleteKey(std::string_view k);
    void DeleteAll();

    // Writes every pair; the old file is replaced only once the new one is complete on disk.
    // False, with a warning naming the file, when it could not be written.
    // inBackground: the durable part of the write (sync, rename) is left to the durable writer's
    // thread; true then means the bytes are written and handed over.
    bool Save(const std::string& path, bool isEncrypt, bool inBackground = false) const;
    // Replaces the pairs with the file's, in time linear in their number. On damage, and for a file
    // that cannot be read, *error (when given) says what and where. Bytes after the declared pairs,
    // or fewer pairs than declared, are damage too; a key that appears twice keeps its first value.
    LoadStatus Load(const std::string& path, bool isEncrypt, std::string* error = nullptr);

    const std::vector<std::string>& Keys() const { return key; }
    const std::vector<Value>& Values() const { return value; }

    // The text a value is written as: ints in decimal, floats in their shortest round-trip form.
    static std::string ToText(const Value& v);

   private:
    struct KeyHash {
      using is_transparent = void;
      size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::optional<size_t> IndexOf(std::string_view k) const;
    void Append(std::string k, Value v);
    std::vector<std::string> key;
    std::vector<Value> value;
    // Where each key is in the two lists: a look-up, a set and a load cost the same for a store of
    // a hundred pairs or of a hundred thousand.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> position;
  };

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  // A key present with an empty value gives the empty value, not the default. A stored text that is
  // not a number of the asked type gives the default.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  // Marks the store changed even when the key was absent.
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the whole store when it changed since the last write. False when the write failed; the
  // store then stays changed so the next Save() tries again. A save file that was there at start
  // but could not be read is never written over: every Save() of that run is refused with a
  // warning that says why, so the player's progress in it is still there once the cause is fixed.
  static bool Save();
  // As Save, for the playing thread: the bytes are written now and made durable on the durable
  // writer's thread (a sync costs more than a frame's logic), with the same crash safety. A durable
  // write that fails leaves the store changed, and the next save tries again. Save() and the exit
  // wait for it, so the last save is on disk before the game ends.
  static bool SaveInBackground();

  // Creates the "PlayerPrefs" node under parent (once per process) so the store hears the
  // application pause. The framework scene manager calls it when it registers itself; its node
  // survives every scene change.
  static PlayerPrefs* AttachTo(Platform::Node* parent);

  // Full path of the save file.
  static const std::string& FilePath();
  static bool IsDataChanged() { return isDataChange; }
  static bool IsInitialized() { return isInit; }
  // The in-memory store, for tools and diagnostics.
  static const PlayerPrefsData& Data();

  // Forgets the in-memory store so the next use loads the file again, from the data folder as it
  // is set then. For a changed --data-dir at start-up, tools and tests.
  static void Reset();

  void OnApplicationPause(bool paused) override;

 private:
  static void EnsureInitialized() {
    if (!isInit) Initialize();
  }
  static void Initialize();

  static inline std::string filePath;
  static inline PlayerPrefsData data;
  static inline bool isInit = false;
  static inline bool isDataChange = false;
  // Why the save file found at start could not be read; empty when it was read or was not there.
  static inline std::string unreadable;
};
// NOLINTEND(readability-identifier-naming)
