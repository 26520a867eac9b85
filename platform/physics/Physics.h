#pragma once
// The physics of one engine run: installation, world settings, the layer collision matrix, scene
// queries and fixed-step callbacks.
//
// Layers: a node's layer (0..31) is its physics layer. Queries take a mask of layers (bit n = layer n).
// Contacts follow one rule: a trigger reports an overlap with any collider when either side belongs to
// a rigid body (kinematic counts); a solid contact needs a non-kinematic body on one side. Both sides'
// components hear it, those of the collider's node and those of its body's node, if they are enabled
// and on an active node. Callbacks come after each fixed step, one pair of colliders at a time in the
// order the colliders were created. A pair that stops touching, also because one of its colliders was
// disabled, deactivated or destroyed, exits (a destroyed partner is passed as null).
//
// Queries see every enabled collider on an active node, in the pose its node has at the moment of the
// query (a weapon moved in this frame's Update is found where it now is).
#include <functional>
#include <glm/vec3.hpp>

#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {

class Engine;
class Component;
class Collider;

namespace Physics {

constexpr int LAYER_COUNT = 32;
constexpr int IGNORE_RAYCAST_LAYER = 2;
constexpr int ALL_LAYERS = ~0;
constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
constexpr float DEFAULT_MAX_DISTANCE = 1e30f;

enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Creates the physics world for this engine run, installs its fixed step and tears it down when the
// engine shuts down. Settings start from their defaults. Colliders and bodies already live join it.
void Install(Engine& engine);
bool IsInstalled();
// Registers "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "FixedJoint",
// "HingeJoint" and "CharacterJoint" for templates.
void RegisterComponents();

glm::vec3 Gravity();  // default (0, -9.81, 0)
void SetGravity(const glm::vec3& gravity);

// The layer collision matrix; all pairs collide by default. Ignored pairs neither touch nor report.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Whether queries hit triggers when they ask for UseGlobal (default true).
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

// The nearest hit along the ray.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
             int layerMask = DEFAULT_RAYCAST_LAYERS,
             QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = DEFAULT_MAX_DISTANCE,
             int layerMask = DEFAULT_RAYCAST_LAYERS,
             QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
// Every collider along the ray, one hit each, into buffer without allocating. Returns how many were
// written (at most bufferSize). The hits are sorted nearest first; when more colliders lie on the ray
// than the buffer holds, the nearest ones are kept.
int RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int bufferSize, float maxDistance = DEFAULT_MAX_DISTANCE,
                    int layerMask = DEFAULT_RAYCAST_LAYERS,
                    QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
// A sphere swept along the direction. Colliders that already overlap the sphere at the origin are hit
// at distance 0. Same buffer rules as RaycastNonAlloc.
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance = DEFAULT_MAX_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
int SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* buffer,
                       int bufferSize, float maxDistance = DEFAULT_MAX_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                       QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
// The colliders touching or inside the sphere, in no particular order (up to bufferSize of them).
int OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** buffer, int bufferSize,
                          int layerMask = ALL_LAYERS,
                          QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

// Runs fn(dt) at the start of every fixed step, before the simulation, while owner is active and
// enabled; it is dropped once owner is destroyed. Returns a handle for RemoveFixedUpdate.
using FixedUpdateFn = std::function<void(float)>;
int AddFixedUpdate(Component* owner, FixedUpdateFn fn);
void RemoveFixedUpdate(int handle);

}  // namespace Physics
}  // namespace Platform
