#pragma once
// How a renderer's surface looks: named colour and float properties. The lit shader reads
// "_Color" (albedo, alpha below 1 blends), "_OutlineWidth" (world units the inverted-hull outline is
// pushed out by; 0 draws none), "_OutlineColor" and "_Emission" (0 lit .. 1 shows the colour as it
// is). Other names are kept for whoever reads them.
//
// Renderers share materials until one asks for its own: MeshRenderer::GetMaterial() copies the
// shared material on first use, so one character's colour never leaks into another's.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

class Material {
 public:
  static constexpr std::string_view COLOR = "_Color";
  static constexpr std::string_view OUTLINE_WIDTH = "_OutlineWidth";
  static constexpr std::string_view OUTLINE_COLOR = "_OutlineColor";
  static constexpr std::string_view EMISSION = "_Emission";
  static constexpr Color DEFAULT_OUTLINE_COLOR{0.08f, 0.07f, 0.12f, 1.0f};

  explicit Material(std::string name = "Default");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  void SetColor(std::string_view name, const Color& c);
  // Black with no alpha for a colour never set, as engines answer for a property the shader lacks.
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;  // 0 for a float never set
  bool HasProperty(std::string_view name) const;

  // What the renderer reads every frame, without a name look-up.
  const Color& MainColor() const { return _color; }
  const Color& OutlineColor() const { return _outlineColor; }
  float OutlineWidth() const { return _outlineWidth; }
  float Emission() const { return _emission; }

 private:
  template <class T>
  struct Property {
    std::string name;
    T value;
  };
  std::string _name;
  Color _color{1.0f};
  Color _outlineColor = DEFAULT_OUTLINE_COLOR;
  float _outlineWidth = 0.0f;
  float _emission = 0.0f;
  std::vector<Property<Color>> _colors;  // names other than the built-in ones
  std::vector<Property<float>> _floats;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Platform
