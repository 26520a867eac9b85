/*
 * Walks a font's bytes in the order its tables depend on one another and returns the first problem
 * found, or an empty string. Run fills the table slots from the directory, then calls the checks
 * in turn. Header has to come first because the glyph count and location format it stores drive
 * Metrics and Glyphs. Ranges are tested with Has or In before Bytes reads them, since the reads
 * test nothing themselves. In takes offsets relative to a table while Bytes takes offsets from the
 * start of the file, so a table's own offset is added between the two.
 */
#include "platform/ui/text/FontCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::UI::FontCheck {
namespace {

// A table's range as the directory gives it. found turns true only once Run has seen that the
// range fits the file.
struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
  bool found = false;
};

// Big-endian reads that fail instead of reading past the end; offsets are 64-bit so no sum wraps.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> data) : _data(data) {}
  // Subtracting after the first comparison keeps the difference from going below zero. With 100
  // bytes, Has(96, 4) holds, while Has(97, 4) fails because only 3 bytes are left.
  bool Has(uint64_t at, uint64_t count) const { return at <= _data.size() && count <= _data.size() - at; }
  // The reads have no bounds test of their own: the caller must already have covered the bytes
  // with Has or In.
  uint8_t U8(uint64_t at) const { return _data[at]; }
  uint16_t U16(uint64_t at) const { return static_cast<uint16_t>((_data[at] << 8) | _data[at + 1]); }
  int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) const {
    return (static_cast<uint32_t>(U16(at)) << 16) | static_cast<uint32_t>(U16(at + 2));
  }

 private:
  std::span<const uint8_t> _data;
};

// Serves one font and one Run: filled slots are not cleared, so a second Run would skip their
// directory entries.
class Checker {
 public:
  explicit Checker(std::span<const uint8_t> font) : _data(font), _b(font) {}

  std::string Run() {
    if (!_b.Has(0, 12)) return "shorter than a font's header";
    const uint32_t version = _b.U32(0);
    if (version != 0x00010000u && version != 0x74727565u)  // TrueType outlines ("true" on old Macs)
      return fmt::format("not a TrueType font with glyph outlines (version {:08x})", version);
    const uint16_t numTables = _b.U16(4);
    // Entries take 16 bytes each after the 12-byte header, so 10 tables need 172 bytes.
    if (!_b.Has(12, uint64_t{16} * numTables)) return "its table directory runs past the end";
    for (uint16_t i = 0; i < numTables; ++i) {
      const uint64_t entry = 12 + uint64_t{16} * i;
      // The fifth, zero byte ends the string when the tag is printed in a message.
      std::array<char, 5> tag{};
      std::memcpy(tag.data(), _data.data() + entry, 4);
      Table t{_b.U32(entry + 8), _b.U32(entry + 12), true};
      Table* slot = Slot(std::string_view(tag.data(), 4));
      // Skipping comes before the range test, so a table that is not inspected, or a repeated tag,
      // cannot get the font refused.
      if (!slot || slot->found) continue;  // the first of a tag is the one read
      if (!_b.Has(t.offset, t.length)) return fmt::format("table '{}' runs past the end of the file", tag.data());
      *slot = t;
    }
    // kern and GPOS are left out because a font may lack them; Kern and Gpos accept that.
    for (const auto& [name, table] : {std::pair{"cmap", &_cmap},
                                      {"head", &_head},
                                      {"hhea", &_hhea},
                                      {"hmtx", &_hmtx},
                                      {"loca", &_loca},
                                      {"glyf", &_glyf},
                                      {"maxp", &_maxp}})
      if (!table->found) return fmt::format("it has no '{}' table", name);
    if (auto p = Header(); !p.empty()) return p;
    if (auto p = Metrics(); !p.empty()) return p;
    if (auto p = CharacterMap(); !p.empty()) return p;
    if (auto p = Glyphs(); !p.empty()) return p;
    if (auto p = Kern(); !p.empty()) return p;
    return Gpos();
  }

 private:
  Table* Slot(std::string_view tag) {
    if (tag == "cmap") return &_cmap;
    if (tag == "head") return &_head;
    if (tag == "hhea") return &_hhea;
    if (tag == "hmtx") return &_hmtx;
    if (tag == "loca") return &_loca;
    if (tag == "glyf") return &_glyf;
    if (tag == "maxp") return &_maxp;
    if (tag == "kern") return &_kern;
    if (tag == "GPOS") return &_gpos;
    return nullptr;
  }
  // Whether count bytes from at (relative to table t) are inside it.
  static bool In(const Table& t, uint64_t at, uint64_t count) { return at <= t.length && count <= t.length - at; }

  std::string Header() {
    if (!In(_head, 0, 54)) return "its 'head' table is too short";
    // 0 means 16-bit glyph locations and 1 means 32-bit ones; GlyphStart and the size test on
    // 'loca' depend on it.
    _longOffsets = _b.U16(_head.offset + 50);
    if (_longOffsets > 1) return "its glyph locations have an unknown format";
    if (!In(_maxp, 0, 6)) return "its 'maxp' table is too short";
    _numGlyphs = _b.U16(_maxp.offset + 4);
    if (_numGlyphs == 0) return "it has no glyphs";
    return {};
  }

  std::string Metrics() {
    if (!In(_hhea, 0, 36)) return "its 'hhea' table is too short";
    const int ascent = _b.S16(_hhea.offset + 4), descent = _b.S16(_hhea.offset + 6);
    // The size of the baked glyphs is divided by this.
    if (ascent - descent < 16) return fmt::format("its ascent {} and descent {} leave no height", ascent, descent);
    const uint16_t longMetrics = _b.U16(_hhea.offset + 34);
    if (longMetrics == 0 || longMetrics > _numGlyphs) return "its horizontal metrics count does not fit its glyphs";
    // The first longMetrics glyphs have 4-byte entries and the rest only a 2-byte bearing. 100
    // glyphs with 90 long entries need 360 + 20 = 380 bytes. The test above keeps the subtraction
    // from going below zero.
    const uint64_t need = uint64_t{4} * longMetrics + uint64_t{2} * (_numGlyphs - longMetrics);
    if (!In(_hmtx, 0, need)) return "its 'hmtx' table is shorter than its glyphs need";
    return {};
  }

  std::string CharacterMap() {
    if (!In(_cmap, 0, 4)) return "its 'cmap' table is too short";
    const uint16_t count = _b.U16(_cmap.offset + 2);
    if (!In(_cmap, 4, uint64_t{8} * count)) return "its character map records run past the table";
    // As the reader does: the last Unicode record wins.
    std::optional<uint64_t> chosen;
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t rec = _cmap.offset + 4 + uint64_t{8} * i;
      const uint16_t platform = _b.U16(rec), encoding = _b.U16(rec + 2);
      // The offset is only stored here and tested after the loop, so records that are not chosen
      // may point anywhere.
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = _b.U32(rec + 4);
    }
    if (!chosen) return "it maps no Unicode characters";
    const uint64_t at = *chosen;
    if (!In(_cmap, at, 4)) return "its character map lies outside its table";
    const uint64_t base = _cmap.offset + at;
    // What is left of the whole 'cmap' table from the start of the chosen map; the limits below
    // are measured against it.
    const uint64_t room = _cmap.length - at;
    const uint16_t format = _b.U16(base);
    switch (format) {
      case 0:
        if (_b.U16(base + 2) < 6 || _b.U16(base + 2) > room) return "its byte character map runs past the table";
        return {};
      case 6:
        if (room < 10 || uint64_t{10} + 2ull * _b.U16(base + 8) > room) return "its character map runs past the table";
        return {};
      case 4: return SegmentMap(base, room);
      case 12:
      case 13:
        // The room test runs first so that the group count can be read. The product is 64-bit
        // because a 32-bit count times 12 could wrap and look small.
        if (room < 16 || uint64_t{16} + 12ull * _b.U32(base + 12) > room)
          return "its character groups run past the table";
        return {};
      default: return fmt::format("its character map has format {}, which is not read", format);
    }
  }

  std::string SegmentMap(uint64_t base, uint64_t room) {
    // The fixed fields take 16 bytes, followed or interleaved by four arrays of 2 bytes per
    // segment. With 5 segments the ends start at 14, the starts at 26, the range offsets at 46,
    // and the arrays finish at 56.
    if (room < 16) return "its segment character map is too short";
    const uint16_t segX2 = _b.U16(base + 6);
    const uint32_t segments = segX2 / 2u;
    if (segments == 0 || segX2 % 2 != 0) return "its segment character map has no segments";
    if (uint64_t{16} + 8ull * segments > room) return "its character map segments run past the table";
    // The look-up steps by these: only the values the format defines keep it inside the segments.
    uint32_t power = 1, log = 0;
    // Finds the largest power of two not above the segment count. 39 segments give power 32 and
    // log 5, so the three fields must hold 64, 5 and 78 - 64 = 14.
    while (power * 2 <= segments) {
      power *= 2;
      ++log;
    }
    if (_b.U16(base + 8) != 2 * power || _b.U16(base + 10) != log || _b.U16(base + 12) != segX2 - 2 * power)
      return "its character map search values do not match its segments";
    for (uint32_t i = 0; i < segments; ++i) {
      const uint16_t end = _b.U16(base + 14 + 2ull * i);
      const uint16_t start = _b.U16(base + 16 + 2ull * segments + 2ull * i);
      const uint64_t rangeAt = 16 + 6ull * segments + 2ull * i;
      const uint16_t rangeOffset = _b.U16(base + rangeAt);
      // A zero offset means the glyph is computed without reading the glyph array, and a segment
      // with start above end covers no characters.
      if (rangeOffset == 0 || start > end) continue;
      // The offset counts from its own field, and the last character reads furthest. With the
      // field at 46, offset 10 and characters 65 to 90, the read ends at 46 + 10 + 50 + 2 = 108.
      if (rangeAt + rangeOffset + 2ull * (end - start) + 2 > room)
        return fmt::format("its character map segment {} points past the table", i);
    }
    return {};
  }

  uint64_t GlyphStart(uint32_t g) const {
    // The short form stores half the offset, so a stored 50 means byte 100. g may equal the glyph
    // count, as 'loca' has one entry more.
    return _longOffsets ? uint64_t{_b.U32(_loca.offset + 4ull * g)} : 2ull * _b.U16(_loca.offset + 2ull * g);
  }

  std::string Glyphs() {
    // The extra entry marks the end of the last glyph.
    if (!In(_loca, 0, (uint64_t{_numGlyphs} + 1) * (_longOffsets ? 4 : 2))) return "its 'loca' table is too short";
    _state.assign(_numGlyphs, 0);
    _points.assign(_numGlyphs, 0);
    // All locations are tested before any outline is read, because a composite may name a glyph
    // with a higher number than its own.
    for (uint32_t g = 0; g < _numGlyphs; ++g) {
      const uint64_t a = GlyphStart(g), b = GlyphStart(g + 1);
      if (a > b || b > _glyf.length) return fmt::format("glyph {} lies outside the 'glyf' table", g);
    }
    for (uint32_t g = 0; g < _numGlyphs; ++g)
      if (auto p = Glyph(g, 0); !p.empty()) return p;
    return {};
  }

  // 0 not looked at, 1 being looked at (a component path), 2 fine.
  std::string Glyph(uint32_t g, int depth) {
    // A finished glyph returns at once, so a component shared by many glyphs is walked only once.
    if (_state[g] == 2) return {};
    // Still being looked at means the glyph is further up this call chain, as when 5 uses 7 and 7
    // uses 5.
    if (_state[g] == 1) return fmt::format("glyph {} is made of itself", g);
    // Depth 0 is the glyph that Glyphs asked for, so 8 still passes and 9 is refused. This also
    // bounds the recursion here.
    if (depth > MAX_COMPOSITE_DEPTH) return fmt::format("glyph {} nests components too deep", g);
    // Must be set before the components are followed, or a cycle would go unnoticed. A failure
    // leaves the mark at 1, which does not matter because the first problem ends the run.
    _state[g] = 1;
    const uint64_t a = GlyphStart(g), b = GlyphStart(g + 1);
    std::string problem;
    // Equal start and end mean a glyph without an outline, such as a space; it passes with 0
    // points.
    if (a < b) {
      const uint64_t at = _glyf.offset + a, length = b - a;
      if (length < 10) return fmt::format("glyph {} is shorter than its header", g);
      const int16_t contours = _b.S16(at);
      // The sign picks the kind: positive is a count of contours, negative a composite, and zero
      // has nothing further to read.
      problem = contours > 0   ? SimpleGlyph(g, at, length, static_cast<uint32_t>(contours))
                : contours < 0 ? CompositeGlyph(g, at, length, depth)
                               : std::string();
    }
    if (!problem.empty()) return problem;
    if (_points[g] > MAX_GLYPH_POINTS) return fmt::format("glyph {} has more than {} points", g, MAX_GLYPH_POINTS);
    _state[g] = 2;
    return {};
  }

  std::string SimpleGlyph(uint32_t g, uint64_t at, uint64_t length, uint32_t contours) {
    const auto bad = [g](const char* what) { return fmt::format("glyph {}: {}", g, what); };
    uint64_t p = 10 + 2ull * contours;
    if (p + 2 > length) return bad("its contour ends run past it");
    std::vector<uint32_t> ends(contours);
    for (uint32_t c = 0; c < contours; ++c) {
      ends[c] = _b.U16(at + 10 + 2ull * c);
      // Rising ends make the last one the largest, so the point count taken from it covers every
      // contour, and each contour has at least one point.
      if (c > 0 && ends[c] <= ends[c - 1]) return bad("its contours do not end in rising order");
    }
    const uint32_t points = ends.back() + 1;
    // Tested before the flags are allocated, which also limits the loops below.
    if (points > MAX_GLYPH_POINTS) return bad("has too many points");
    p += 2 + _b.U16(at + p);  // the instructions
    if (p > length) return bad("its instructions run past it");
    std::vector<uint8_t> flags(points);
    uint8_t flag = 0, repeat = 0;
    for (uint32_t i = 0; i < points; ++i) {
      if (repeat == 0) {
        if (p >= length) return bad("its point flags run past it");
        flag = _b.U8(at + p++);
        // Bit 8 says the next byte counts further points with the same flag: a repeat of 3 covers
        // four points. Repeats beyond the last point are dropped when the loop ends.
        if (flag & 8) {
          if (p >= length) return bad("its point flags run past it");
          repeat = _b.U8(at + p++);
        }
      } else {
        --repeat;
      }
      flags[i] = flag;
    }
    // All x coordinates come first, then all y. A short one takes 1 byte; otherwise the second bit
    // means nothing is stored, and without it the value takes 2 bytes. Flag 51 (1 + 2 + 16 + 32)
    // takes 1 byte for x and none for y.
    for (const auto& [shortBit, sameBit] : {std::pair{2, 16}, {4, 32}})
      for (uint32_t i = 0; i < points; ++i) {
        if (flags[i] & shortBit)
          p += 1;
        else if (!(flags[i] & sameBit))
          p += 2;
        if (p > length) return bad("its coordinates run past it");
      }
    // A contour of one point off the curve makes the reader look at the point after it, which is the
    // next contour's (or none at all).
    for (uint32_t c = 0; c < contours; ++c) {
      const uint32_t first = c == 0 ? 0 : ends[c - 1] + 1;
      if (first == ends[c] && !(flags[first] & 1)) return bad("a contour of one point lies off its curve");
    }
    // Kept for CompositeGlyph, which adds up the points of its components.
    _points[g] = points;
    return {};
  }

  std::string CompositeGlyph(uint32_t g, uint64_t at, uint64_t length, int depth) {
    const auto bad = [g](const char* what) { return fmt::format("glyph {}: {}", g, what); };
    uint64_t p = 10;
    size_t points = 0;
    // Each round moves p on by at least 6 bytes, so the loop ends within the glyph even if the
    // "more" bit is set every time.
    for (bool more = true; more;) {
      if (p + 4 > length) return bad("its components run past it");
      const uint16_t flags = _b.U16(at + p), component = _b.U16(at + p + 2);
      // Bit 1 makes the two placement values 2 bytes each instead of 1; the bits below add 1, 2 or
      // 4 scale values of 2 bytes. Flags 1 + 2 + 8 give 4 + 4 + 2 = 10 bytes.
      p += 4 + ((flags & 1) ? 4 : 2);
      if (flags & 8) p += 2;
      if (flags & 64) p += 4;
      if (flags & 128) p += 8;
      if (p > length) return bad("its components run past it");
      // Components placed by matching points are not read.
      if (!(flags & 2)) return bad("a component is placed by matching points");
      // Has to come before the call below, which uses the number as an index into _state and
      // _points.
      if (component >= _numGlyphs) return bad("a component is no glyph of the font");
      // The component is finished first, so its point count is known when it is added. A component
      // used twice counts twice.
      if (auto problem = Glyph(component, depth + 1); !problem.empty()) return problem;
      points += _points[component];
      if (points > MAX_GLYPH_POINTS) return bad("has too many points with its components");
      more = (flags & 32) != 0;
    }
    _points[g] = points;
    return {};
  }

  std::string Kern() {
    if (!_kern.found) return {};
    if (!In(_kern, 0, 12)) return "its 'kern' table is too short";
    // Only the first subtable is looked at, and only when its coverage field is exactly 1;
    // otherwise the table is accepted as it is.
    if (_b.U16(_kern.offset + 2) < 1 || _b.U16(_kern.offset + 8) != 1) return {};  // not read
    // Pairs start at byte 18 and take 6 bytes each, so 100 pairs need 618 bytes.
    if (!In(_kern, 18, 6ull * _b.U16(_kern.offset + 10))) return "its kerning pairs run past the 'kern' table";
    return {};
  }

  // The largest index a coverage table can give, or nothing when it does not fit.
  std::optional<int64_t> Coverage(uint64_t at) const {
    // There are three outcomes: nothing when the table does not fit, -1 when it gives no index,
    // else the largest index. Gpos refuses the first and lets -1 pass even with no pair sets.
    if (!In(_gpos, at, 4)) return std::nullopt;
    const uint64_t base = _gpos.offset + at;
    const uint16_t format = _b.U16(base), count = _b.U16(base + 2);
    if (format == 1) return In(_gpos, at + 4, 2ull * count) ? std::optional<int64_t>(int64_t{count} - 1) : std::nullopt;
    if (format != 2) return -1;  // not read
    if (!In(_gpos, at + 4, 6ull * count)) return std::nullopt;
    int64_t most = -1;
    for (uint16_t i = 0; i < count; ++i) {
      const uint64_t r = base + 4 + 6ull * i;
      const uint16_t start = _b.U16(r), end = _b.U16(r + 2), first = _b.U16(r + 4);
      // A range numbers its glyphs upwards from first: glyphs 40 to 49 with first 10 reach index
      // 19. A backward range covers none.
      if (start <= end) most = std::max<int64_t>(most, int64_t{first} + (end - start));
    }
    return most;
  }

  bool ClassDef(uint64_t at) const {
    if (!In(_gpos, at, 4)) return false;
    const uint64_t base = _gpos.offset + at;
    const uint16_t format = _b.U16(base);
    // The count sits at byte 4, beyond what was tested above, so the 6-byte test must come first.
    if (format == 1) return In(_gpos, at, 6) && In(_gpos, at + 6, 2ull * _b.U16(base + 4));
    if (format == 2) return In(_gpos, at + 4, 6ull * _b.U16(base + 2));
    return true;  // not read
  }

  std::string Gpos() {
    if (!_gpos.found) return {};
    const auto bad = [](const char* what) { return fmt::format("its 'GPOS' table: {}", what); };
    if (!In(_gpos, 0, 10)) return bad("too short");
    // Offsets nest: the list counts from the table, a lookup from the list, a subtable from its
    // lookup, and the rest from the subtable. All are kept relative to the table for In, and o is
    // added only to read.
    const uint64_t o = _gpos.offset;
    if (_b.U16(o) != 1 || _b.U16(o + 2) != 0) return {};  // a version that is not read
    const uint64_t list = _b.U16(o + 8);
    if (!In(_gpos, list, 2)) return bad("its lookup list lies outside it");
    const uint16_t lookups = _b.U16(o + list);
    if (!In(_gpos, list + 2, 2ull * lookups)) return bad("its lookups run past it");
    for (uint16_t l = 0; l < lookups; ++l) {
      const uint64_t lookup = list + _b.U16(o + list + 2 + 2ull * l);
      if (!In(_gpos, lookup, 6)) return bad("a lookup lies outside it");
      const uint16_t type = _b.U16(o + lookup), subtables = _b.U16(o + lookup + 4);
      // Only pair adjustments are followed; other lookups are passed over without testing their
      // subtables.
      if (type != 2) continue;
      if (!In(_gpos, lookup + 6, 2ull * subtables)) return bad("a lookup's subtables run past it");
      for (uint16_t s = 0; s < subtables; ++s) {
        const uint64_t st = lookup + _b.U16(o + lookup + 6 + 2ull * s);
        if (!In(_gpos, st, 8)) return bad("a pair subtable lies outside it");
        const auto most = Coverage(st + _b.U16(o + st + 2));
        if (!most) return bad("a coverage table runs past it");
        const uint16_t format = _b.U16(o + st), first = _b.U16(o + st + 4), second = _b.U16(o + st + 6);
        // These formats mean one 2-byte value for the first glyph and none for the second. The
        // sizes below rely on that: 4 bytes for a pair record and 2 for a class cell.
        if (first != 4 || second != 0) continue;  // value formats that are not read
        if (format == 1) {
          if (!In(_gpos, st, 10)) return bad("a pair subtable is too short");
          const uint16_t sets = _b.U16(o + st + 8);
          // The index selects a set, so with 20 sets the largest allowed is 19.
          if (*most >= sets) return bad("a coverage table names more pair sets than there are");
          if (!In(_gpos, st + 10, 2ull * sets)) return bad("a pair subtable's sets run past it");
          for (uint16_t i = 0; i < sets; ++i) {
            const uint64_t set = st + _b.U16(o + st + 10 + 2ull * i);
            if (!In(_gpos, set, 2) || !In(_gpos, set + 2, 4ull * _b.U16(o + set)))
              return bad("a pair set runs past it");
          }
        } else if (format == 2) {
          if (!In(_gpos, st, 16)) return bad("a class pair subtable is too short");
          if (!ClassDef(st + _b.U16(o + st + 8)) || !ClassDef(st + _b.U16(o + st + 10)))
            return bad("a class definition runs past it");
          // One cell for each pair of classes: 30 by 25 gives 750 cells, or 1500 bytes after the
          // 16-byte header. The 64-bit product cannot wrap.
          const uint64_t cells = uint64_t{_b.U16(o + st + 12)} * _b.U16(o + st + 14);
          if (!In(_gpos, st + 16, 2 * cells)) return bad("a class pair table runs past it");
        }
      }
    }
    return {};
  }

  // A view, not a copy: the caller's bytes must outlive the checker.
  std::span<const uint8_t> _data;
  Bytes _b;
  Table _cmap, _head, _hhea, _hmtx, _loca, _glyf, _maxp, _kern, _gpos;
  uint16_t _longOffsets = 0;
  uint32_t _numGlyphs = 0;
  // This and _points hold one entry per glyph and are sized in Glyphs before any outline is looked
  // at.
  std::vector<uint8_t> _state;
  std::vector<size_t> _points;
};

}  // namespace

std::string Problem(std::span<const uint8_t> font) { return Checker(font).Run(); }

}  // namespace Platform::UI::FontCheck
