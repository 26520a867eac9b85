#pragma once
// Materials as content gives them. A template's "material" field takes:
//   "Common/Materials/Enemy"   a material file assets/Common/Materials/Enemy.json, shared by every
//                              renderer that names it (while any of them lives)
//   {"color": [r, g, b(, a)], "outlineWidth": 0.02, "outlineColor": [...], "emission": 0.5,
//    "name": "Body", "colors": {"_Tint": [...]}, "floats": {"_Wave": 1}}   a material of its own
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/render/Material.h"

namespace Platform {
class FieldValue;
}

namespace Platform::MaterialJson {

// The material v describes, or nullptr with the problem reported at v's place.
MaterialPtr Read(const FieldValue& v);
// The same for a value that is not part of a file; error says what is wrong.
MaterialPtr Parse(const nlohmann::json& j, std::string& error);
// A material file; error names the file and the field.
MaterialPtr LoadResource(std::string_view resourcePath, std::string& error);

}  // namespace Platform::MaterialJson
