/*
 * Ties the physics world to an engine run and gives the rest of the program free functions for its
 * settings and fixed-step callbacks. The settings live apart from the world, so they can be read
 * and written without one, but Install resets them and drops whatever was set earlier. Functions
 * that need the world look it up on each call and do nothing when there is none.
 */
#include "platform/physics/Physics.h"

#include "platform/app/Engine.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/templates/ComponentRegistry.h"

namespace Platform::Physics {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

}  // namespace

void Install(Engine& engine) {
  ResetSettings();
  PhysicsWorld::CreateCurrent();
  // Looks the world up on each step instead of capturing a pointer, which would dangle once the
  // shutdown hook has destroyed it.
  engine.SetFixedStep([](float dt) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Step(dt);
  });
  engine.AddShutdownHook([] { PhysicsWorld::DestroyCurrent(); });
}

bool IsInstalled() { return PhysicsWorld::Instance() != nullptr; }

void RegisterComponents() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<FixedJoint>("FixedJoint");
  ComponentRegistry::Register<HingeJoint>("HingeJoint");
  ComponentRegistry::Register<CharacterJoint>("CharacterJoint");
}

glm::vec3 Gravity() { return Settings().gravity; }

void SetGravity(const glm::vec3& gravity) {
  Settings().gravity = gravity;
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->SettingsChanged();
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Warningf("IgnoreLayerCollision({}, {}): layers are 0..31; nothing changed.", layerA, layerB);
    return;
  }
  auto& m = Settings().collides;
  const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
  if (ignore) {
    // Both rows change together to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5
    // of m[3] and bit 3 of m[5].
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  ++Settings().matrixVersion;
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  // One row is enough, since both are written as a pair.
  return (Settings().collides[static_cast<size_t>(layerA)] & (1u << layerB)) == 0;
}

bool QueriesHitTriggers() { return Settings().queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { Settings().queriesHitTriggers = hit; }

int AddFixedUpdate(Component* owner, FixedUpdateFn fn) {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w || !owner || !fn) {
    if (!w) Log::Warning("AddFixedUpdate before Physics::Install: the callback never runs.");
    // 0 means no callback was added, and RemoveFixedUpdate ignores it.
    return 0;
  }
  return w->AddFixedUpdate(owner, std::move(fn));
}

void RemoveFixedUpdate(int handle) {
  if (PhysicsWorld* w = PhysicsWorld::Instance(); w && handle != 0) w->RemoveFixedUpdate(handle);
}

}  // namespace Platform::Physics
