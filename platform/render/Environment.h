#pragma once
// The light around the objects of a scene: a hemisphere of ambient light (sky above, ground below),
// a soft rim that keeps silhouettes readable against a bright sky, the default sun for scenes
// without a Light, and optional distance fog. A stage carries an Environment component to set its
// own; the most recently enabled one wins, and the defaults return when none is left.
// Template fields: "skyAmbient", "groundAmbient", "rimColor", "rimStrength", "rimPower",
// "sunDirection" (Euler degrees the sun's +z is turned by), "sunColor", "sunIntensity", "fog",
// "fogColor", "fogStart", "fogEnd".
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Platform {

struct EnvironmentSettings {
  Color skyAmbient{0.56f, 0.60f, 0.68f, 1.0f};
  Color groundAmbient{0.36f, 0.32f, 0.30f, 1.0f};
  Color rimColor{1.0f, 1.0f, 1.0f, 1.0f};
  float rimStrength = 0.22f;
  float rimPower = 3.0f;
  glm::vec3 sunEuler{50.0f, -30.0f, 0.0f};
  Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
  float sunIntensity = 0.85f;
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 120.0f;

  // The way the default sun's light travels (its +z after sunEuler).
  glm::vec3 SunDirection() const;
};

class Environment final : public Component {
 public:
  ~Environment() override;
  std::string_view TypeName() const override { return "Environment"; }
  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  EnvironmentSettings& Settings() { return _settings; }

  // What the scene is lit with now.
  static const EnvironmentSettings& Current();
  // What applies when no Environment component is enabled (code may change it; reset at shutdown).
  static EnvironmentSettings& Defaults();
  static void ResetDefaults();

 private:
  EnvironmentSettings _settings;
};

}  // namespace Platform
