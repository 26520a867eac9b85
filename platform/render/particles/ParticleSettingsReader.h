#pragma once
// Reads a particle system's authored fields from its template. Values of the wrong kind or out of
// range are template errors naming the field, like every other component's fields.
namespace Platform {

class FieldReader;
struct ParticleSettings;

void ReadParticleSettings(FieldReader& fields, ParticleSettings& settings);

}  // namespace Platform
