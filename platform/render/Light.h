#pragma once
// The sun of a stage: a directional light shining along its node's +z. The first enabled light is
// the one the scene is lit by; with none, the environment's default sun lights it.
// Template fields: "color", "intensity".
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Platform {

class Light final : public Component {
 public:
  ~Light() override;
  std::string_view TypeName() const override { return "Light"; }
  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity; }

  // The light the scene is lit by, or nullptr.
  static Light* Sun();

 private:
  Color _color{1.0f, 0.97f, 0.9f, 1.0f};
  float _intensity = 0.85f;  // with the ambient, a face turned to the sun shows its colour at full
};

}  // namespace Platform
