/*
 * Turns a Recording into its JSON text and back, and holds both directions to the same limits.
 * Reading goes from ReadRecording to ParseRecording, which walks the parsed JSON field by field
 * through a Reader; the first problem found ends the parse and is the one reported. ReadTouch and
 * ReadHash take single list entries and need the run's frame count, so that is read before either
 * list. Writing goes from WriteRecording to FormatRecording, with the limits checked before the
 * file is opened.
 */
#include "app/Recording.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/resources/JsonText.h"
#include "platform/storage/FileStream.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StreamError.h"

namespace App {
namespace {

using Json = nlohmann::json;
using Action = Platform::Input::PointerAction;

constexpr long long FRAMES_MAX = 100'000'000;  // about 19 days of play: anything beyond is a typo
constexpr int WINDOW_MIN = 64;
constexpr int WINDOW_MAX = 8192;
// The developer start's limits, as the command line has them.
constexpr long long STAGE_MAX = 99999;
constexpr long long SECTION_MAX = 99;

// One table for both directions: ActionName writes from it and ReadTouch looks names up in it. An
// action without a row would be written as "?", which ReadTouch refuses.
constexpr struct {
  Action action;
  const char* name;
} ACTION_NAMES[] = {{Action::Down, "down"}, {Action::Move, "move"}, {Action::Up, "up"}, {Action::Cancel, "cancel"}};

const char* ActionName(Action action) {
  for (const auto& a : ACTION_NAMES)
    if (a.action == action) return a.name;
  return "?";
}

// Collects the first problem, named by its place in the file.
class Reader {
 public:
  Reader(const std::string& source, std::string& error) : _source(source), _error(error) {}

  // Returns false so that a check can fail and leave in one statement. Only an empty error is
  // filled, so later calls cannot cover the first problem.
  bool Fail(const std::string& field, const std::string& problem) {
    if (_error.empty()) _error = fmt::format("{}: {}: {}", _source, field, problem);
    return false;
  }

  // Both bounds are inclusive, and out is written only on success. max must not be negative, since
  // it is compared as unsigned: -1 would become the largest value there is. A number written as
  // 60.0 is a float to the parser and is refused.
  bool Int(const Json& j, const std::string& field, long long min, long long max, long long& out) {
    if (!j.is_number_integer()) return Fail(field, "needs a whole number");
    // The parser keeps non-negative numbers unsigned, so a huge one is compared before it is narrowed.
    const bool inRange = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(max) &&
                                                      static_cast<long long>(j.get<uint64_t>()) >= min
                                                : j.get<int64_t>() >= min && j.get<int64_t>() <= max;
    if (!inRange) return Fail(field, fmt::format("needs a whole number from {} to {} (got {})", min, max, j.dump()));
    // The range test had to come first: 18446744073709551615 narrowed at once would be -1, and as
    // a finger that would pass for the mouse.
    out = j.is_number_unsigned() ? static_cast<long long>(j.get<uint64_t>()) : j.get<int64_t>();
    return true;
  }

  // The value is tested as a double before it is narrowed. 1e39 is finite as a double but lies
  // beyond the largest float, about 3.4e38.
  bool Float(const Json& j, const std::string& field, float& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) ||
        std::abs(j.get<double>()) > std::numeric_limits<float>::max())
      return Fail(field, "needs a number");
    out = j.get<float>();
    return true;
  }

  // Every key must be one of these: a misspelt optional field would otherwise be silently ignored.
  bool OnlyKeys(const Json& object, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      // At the top level where is empty, and the key is named without a leading dot.
      if (!known) return Fail(where.empty() ? it.key() : where + "." + it.key(), "is not a field of a recording");
    }
    return true;
  }

  // The pointer leads into the given object and lasts only as long as that JSON does. A key that
  // is present with the value null counts as found; the type check that follows refuses it.
  const Json* Need(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
      Fail(where.empty() ? key : where + "." + key, "is missing");
      return nullptr;
    }
    return &*it;
  }

 private:
  // Both are references to the caller's strings, which must outlive the Reader.
  const std::string& _source;
  std::string& _error;
};

// Fills out as it goes, so after a failure it may hold half a touch; ParseRecording drops it then.
bool ReadTouch(Reader& r, const Json& j, const std::string& where, long long frames,
               Platform::ScriptedInput::Event& out) {
  if (!j.is_object()) return r.Fail(where, "needs an object with frame, action, x and y");
  if (!r.OnlyKeys(j, where, {"frame", "action", "x", "y", "finger"})) return false;
  // All four are looked up before the test. As Fail keeps the first problem, a touch with neither
  // x nor y is reported for its x.
  const Json* frame = r.Need(j, "frame", where);
  const Json* action = r.Need(j, "action", where);
  const Json* x = r.Need(j, "x", where);
  const Json* y = r.Need(j, "y", where);
  if (!frame || !action || !x || !y) return false;
  if (!r.Int(*frame, where + ".frame", 1, frames, out.frame)) return false;
  // An action that is no string skips the search and ends in the same message as an unknown name.
  bool known = false;
  if (action->is_string())
    for (const auto& a : ACTION_NAMES)
      if (action->get<std::string>() == a.name) {
        out.action = a.action;
        known = true;
      }
  if (!known) return r.Fail(where + ".action", "needs one of down, move, up, cancel (got " + action->dump() + ")");
  if (!r.Float(*x, where + ".x", out.position.x) || !r.Float(*y, where + ".y", out.position.y)) return false;
  // Without the field the finger stays 0. The range ends at the largest int, so the cast below
  // loses nothing.
  long long finger = 0;
  if (auto it = j.find("finger"); it != j.end() && !r.Int(*it, where + ".finger", Platform::Input::MOUSE_FINGER,
                                                          std::numeric_limits<int>::max(), finger))
    return false;
  out.fingerId = static_cast<int>(finger);
  return true;
}

bool ReadHash(Reader& r, const Json& j, const std::string& where, long long frames, FrameHash& out) {
  if (!j.is_object()) return r.Fail(where, "needs an object with frame and hash");
  if (!r.OnlyKeys(j, where, {"frame", "hash"})) return false;
  const Json* frame = r.Need(j, "frame", where);
  const Json* hash = r.Need(j, "hash", where);
  if (!frame || !hash) return false;
  if (!r.Int(*frame, where + ".frame", 1, frames, out.frame)) return false;
  // Anything but a string becomes empty text, which then fails the length test.
  const std::string text = hash->is_string() ? hash->get<std::string>() : "";
  // Sixteen hexadecimal digits are exactly 64 bits, so stoull cannot overflow. Checking each
  // character also keeps out the sign, blanks and 0x prefix that stoull would accept.
  bool hex = text.size() == 16;
  for (char c : text) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
  if (!hex) return r.Fail(where + ".hash", "needs 16 hexadecimal digits (got " + hash->dump() + ")");
  out.hash = std::stoull(text, nullptr, 16);
  return true;
}

}  // namespace

// With 150 frames hashed every 60 this gives 60, 120 and 150; with 120 frames it gives 60 and 120,
// the last frame not being added twice. A run shorter than the interval hashes its last frame
// alone, and one of no frames hashes nothing.
std::vector<long long> Recording::HashFrames() const {
  std::vector<long long> out;
  // An interval of 0 would keep the loop below from ever advancing, so the default stands in for
  // it.
  const long long every = hashEvery > 0 ? hashEvery : DEFAULT_HASH_EVERY;
  for (long long f = every; f <= frames; f += every) out.push_back(f);
  if (frames > 0 && (out.empty() || out.back() != frames)) out.push_back(frames);
  return out;
}

// Must agree with the length of HashFrames: 150 frames every 60 are two whole intervals and a
// rest, so 3.
long long Recording::HashFrameCount() const {
  const long long every = hashEvery > 0 ? hashEvery : DEFAULT_HASH_EVERY;
  if (frames <= 0) return 0;
  return frames / every + (frames % every != 0 ? 1 : 0);
}

// Judges the hashes the run would make, not the ones in the list; WriteRecording counts those. At
// an interval of 60, 6,000,000 frames make 100,000 hashes and fit, while 6,000,060 make one too
// many.
std::string Recording::LimitProblem() const {
  if (touches.size() > MAX_TOUCHES)
    return fmt::format("{} touches, more than the {} a recording may hold", touches.size(), MAX_TOUCHES);
  if (HashFrameCount() > static_cast<long long>(MAX_HASHES))
    return fmt::format("{} frames hashed every {} would make {} hashes, more than the {} a recording may hold", frames,
                       hashEvery, HashFrameCount(), MAX_HASHES);
  return {};
}

// The padding matters, because ReadHash takes 16 digits and nothing shorter: 255 becomes
// 00000000000000ff.
std::string HashText(uint64_t hash) { return fmt::format("{:016x}", hash); }

std::optional<Recording> ParseRecording(const std::string& text, const std::string& sourceName, std::string& error) {
  // Fail writes only into an empty error, so a message left over from an earlier call would hide
  // the new one.
  error.clear();
  Reader r(sourceName, error);
  auto parsed = Platform::JsonText::ParseNamed(text, sourceName, error);
  if (!parsed) return std::nullopt;
  // j and every pointer taken from it lead into parsed, which therefore has to live until the end
  // of the function.
  const Json& j = *parsed;
  if (!j.is_object()) {
    r.Fail("(file)", "a recording is a JSON object");
    return std::nullopt;
  }
  // This list has to keep up with FormatRecording: a field written there but not named here would
  // make each new recording unreadable.
  if (!r.OnlyKeys(j, "",
                  {"format", "seed", "window", "autoplay", "botSkill", "stage", "section", "frames", "hashEvery",
                   "touches", "hashes"}))
    return std::nullopt;
  Recording rec;
  // Shared by the whole-number fields that are narrowed afterwards. Each range given to Int fits
  // the field's own type, so the casts below keep the value.
  long long n = 0;
  const Json* format = r.Need(j, "format", "");
  // The lower and the upper bound are the same, so exactly one format number passes.
  if (!format || !r.Int(*format, "format", Recording::FORMAT, Recording::FORMAT, n)) return std::nullopt;
  const Json* seed = r.Need(j, "seed", "");
  if (!seed || !r.Int(*seed, "seed", 0, std::numeric_limits<uint32_t>::max(), n)) return std::nullopt;
  rec.seed = static_cast<uint32_t>(n);
  const Json* window = r.Need(j, "window", "");
  if (!window) return std::nullopt;
  if (!window->is_array() || window->size() != 2) {
    r.Fail("window", "needs [width, height] in pixels");
    return std::nullopt;
  }
  if (!r.Int((*window)[0], "window[0]", WINDOW_MIN, WINDOW_MAX, n)) return std::nullopt;
  rec.windowWidth = static_cast<int>(n);
  if (!r.Int((*window)[1], "window[1]", WINDOW_MIN, WINDOW_MAX, n)) return std::nullopt;
  rec.windowHeight = static_cast<int>(n);
  const Json* frames = r.Need(j, "frames", "");
  // Read ahead of the lists, wherever it stands in the file, because it is the upper bound for
  // their frame numbers.
  if (!frames || !r.Int(*frames, "frames", 1, FRAMES_MAX, rec.frames)) return std::nullopt;
  // From here on the fields are optional. An absent one keeps the default that Recording gives it;
  // a present one must be valid.
  if (auto it = j.find("autoplay"); it != j.end()) {
    if (!it->is_boolean()) {
      r.Fail("autoplay", "needs true or false");
      return std::nullopt;
    }
    rec.autoplay = it->get<bool>();
  }
  if (auto it = j.find("botSkill"); it != j.end()) {
    if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 1.0)) {
      r.Fail("botSkill", "needs a number from 0 (clumsy) to 1 (good)");
      return std::nullopt;
    }
    rec.botSkill = it->get<float>();
  }
  if (auto it = j.find("stage"); it != j.end()) {
    // 0 is allowed and means no developer start for this field.
    if (!r.Int(*it, "stage", 0, STAGE_MAX, n)) return std::nullopt;
    rec.stage = static_cast<int>(n);
  }
  if (auto it = j.find("section"); it != j.end()) {
    if (!r.Int(*it, "section", 0, SECTION_MAX, n)) return std::nullopt;
    rec.section = static_cast<int>(n);
  }
  if (auto it = j.find("hashEvery"); it != j.end()) {
    if (!r.Int(*it, "hashEvery", 1, FRAMES_MAX, n)) return std::nullopt;
    rec.hashEvery = static_cast<int>(n);
  }
  if (auto it = j.find("touches"); it != j.end()) {
    if (!it->is_array()) {
      r.Fail("touches", "needs a list");
      return std::nullopt;
    }
    // Checked before reserve, so an overlong list costs no further memory and no reading of its
    // entries.
    if (it->size() > Recording::MAX_TOUCHES) {
      r.Fail("touches", fmt::format("holds {} touches, more than the {} a recording may hold", it->size(),
                                    Recording::MAX_TOUCHES));
      return std::nullopt;
    }
    rec.touches.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string where = fmt::format("touches[{}]", i);
      Platform::ScriptedInput::Event e{0, Action::Down, {0.0f, 0.0f}};
      if (!ReadTouch(r, (*it)[i], where, rec.frames, e)) return std::nullopt;
      // Equal frames are fine here, as several touches may arrive in one frame; they keep the
      // order of the file.
      if (!rec.touches.empty() && e.frame < rec.touches.back().frame) {
        r.Fail(where + ".frame", "touches must be in frame order");
        return std::nullopt;
      }
      rec.touches.push_back(e);
    }
  }
  if (auto it = j.find("hashes"); it != j.end()) {
    if (!it->is_array()) {
      r.Fail("hashes", "needs a list");
      return std::nullopt;
    }
    if (it->size() > Recording::MAX_HASHES) {
      r.Fail("hashes",
             fmt::format("holds {} hashes, more than the {} a recording may hold", it->size(), Recording::MAX_HASHES));
      return std::nullopt;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string where = fmt::format("hashes[{}]", i);
      FrameHash h;
      if (!ReadHash(r, (*it)[i], where, rec.frames, h)) return std::nullopt;
      // Stricter than for touches: a frame has one hash at most. After frame 60 a second 60 is
      // refused and 61 passes.
      if (!rec.hashes.empty() && h.frame <= rec.hashes.back().frame) {
        r.Fail(where + ".frame", "hashes must be in rising frame order");
        return std::nullopt;
      }
      rec.hashes.push_back(h);
    }
  }
  return rec;
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  // The limit is the one WriteRecording checks its text against.
  const Platform::FileBytes file = Platform::ReadRegularFile(path, Recording::MAX_FILE_BYTES);
  if (!file.Ok()) {
    error = file.status == Platform::FileStatus::Missing ? path + ": cannot be opened (no such file)" : file.error;
    return std::nullopt;
  }
  return ParseRecording(file.bytes, path, error);
}

// Writes the leading fields first, then slips the conditional ones in ahead of "frames", then
// appends the two lists. Doubled braces are fmt's way of writing a single one.
std::string FormatRecording(const Recording& rec) {
  std::string out = fmt::format(
      "{{\n  \"format\": {},\n  \"seed\": {},\n  \"window\": [{}, {}],\n  \"autoplay\": {},\n  \"frames\": {},\n"
      "  \"hashEvery\": {},\n",
      Recording::FORMAT, rec.seed, rec.windowWidth, rec.windowHeight, rec.autoplay, rec.frames, rec.hashEvery);
  // The bot's skill matters only to a run it plays; the other recordings stay as they were.
  if (rec.autoplay) {
    // Neither list has been appended yet, so the search can only meet the field itself. Stage and
    // section are put at the same place afterwards and so follow botSkill.
    const size_t at = out.find("  \"frames\"");
    // The JSON library prints enough digits for the number to read back as the same float, which a
    // replay depends on.
    out.insert(at, fmt::format("  \"botSkill\": {},\n", Json(rec.botSkill).dump()));
  }
  // A run from a developer start says where it starts; the others stay as they were.
  if (rec.stage > 0 || rec.section > 0) {
    const size_t at = out.find("  \"frames\"");
    out.insert(at, fmt::format("  \"stage\": {},\n  \"section\": {},\n", rec.stage, rec.section));
  }
  // Each entry brings the comma that parts it from the one before, so none trails after the last.
  // An empty list closes on its own line as [].
  out += "  \"touches\": [";
  for (size_t i = 0; i < rec.touches.size(); ++i) {
    const auto& t = rec.touches[i];
    out +=
        fmt::format("{}\n    {{\"frame\": {}, \"action\": \"{}\", \"x\": {}, \"y\": {}, \"finger\": {}}}", i ? "," : "",
                    t.frame, ActionName(t.action), Json(t.position.x).dump(), Json(t.position.y).dump(), t.fingerId);
  }
  out += rec.touches.empty() ? "],\n" : "\n  ],\n";
  out += "  \"hashes\": [";
  for (size_t i = 0; i < rec.hashes.size(); ++i)
    out += fmt::format("{}\n    {{\"frame\": {}, \"hash\": \"{}\"}}", i ? "," : "", rec.hashes[i].frame,
                       HashText(rec.hashes[i].hash));
  out += rec.hashes.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// The text is built and measured in memory first, so a recording over a limit is turned down
// before the file is opened.
bool WriteRecording(const std::string& path, const Recording& recording, std::string& error) {
  // Never a file that the reader would refuse.
  if (recording.touches.size() > Recording::MAX_TOUCHES || recording.hashes.size() > Recording::MAX_HASHES) {
    error =
        fmt::format("{}: {} touches and {} hashes, more than a recording may hold ({} and {}); nothing written", path,
                    recording.touches.size(), recording.hashes.size(), Recording::MAX_TOUCHES, Recording::MAX_HASHES);
    return false;
  }
  const std::string text = FormatRecording(recording);
  if (text.size() > Recording::MAX_FILE_BYTES) {
    error = fmt::format("{}: {} bytes, more than the {} a recording may have; nothing written", path, text.size(),
                        Recording::MAX_FILE_BYTES);
    return false;
  }
  Platform::FileStream file;
  if (!file.Open(path, Platform::FileStream::Mode::Replace, &error)) return false;
  try {
    file.Write(text.data(), text.size());
  } catch (const Platform::StreamError& e) {
    // The stream reports a failed write by throwing; callers of this function expect false and a
    // text.
    error = e.what();
    return false;
  }
  // The replacement is finished only here, so its result is the result of the whole write. The
  // returns above leave without a commit.
  return file.Commit(&error);
}

}  // namespace App
