/*
 * Turns numbers, vectors and finished templates into the JSON the builder writes.
 */
#include "tools/template-builder/TemplateFile.h"

#include <cmath>
#include <cstdint>

namespace TemplateBuilder {

Json Num(double value) {
  // 720.0 becomes 720 while 0.32 stays a double; the bound keeps the cast within int64 range.
  if (std::trunc(value) == value && std::abs(value) < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

Json Vec(const Vec3& v) { return Json::array({Num(v[0]), Num(v[1]), Num(v[2])}); }

Json Vec(const Colour& c) { return Json::array({Num(c[0]), Num(c[1]), Num(c[2]), Num(c[3])}); }

std::string Render(const TemplateFile& file) { return file.json.dump(file.indent) + "\n"; }

}  // namespace TemplateBuilder
