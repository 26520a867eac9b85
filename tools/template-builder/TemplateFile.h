#pragma once
// One node template the builder writes, and the small pieces every family of templates is made of.
// Keys keep the order they are set in, so the files read top-down like the authored ones did.
#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace TemplateBuilder {

using Json = nlohmann::ordered_json;
using Vec3 = std::array<double, 3>;
using Colour = std::array<double, 4>;

struct TemplateFile {
  std::string resourcePath;  // "Ingame/Weapon/Weapon_002" is assets/Ingame/Weapon/Weapon_002.json
  Json json;
  int indent = 2;
};

// A whole number is written as an integer (720, not 720.0), so counts and ids stay integers and
// the tables may be written in one type.
Json Num(double value);
Json Vec(const Vec3& v);
Json Vec(const Colour& c);

// The file's text: the JSON with its indent and a final newline; the same on every run.
std::string Render(const TemplateFile& file);

}  // namespace TemplateBuilder
