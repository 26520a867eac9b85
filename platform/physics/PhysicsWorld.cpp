#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
namespace {

std::unique_ptr<PhysicsWorld> g_current;
// Colliders joining in one structure pass that count as a stage being loaded.
constexpr int MANY_ATTACHED = 24;

// Bullet asks this for every pair of objects whose boxes begin to overlap; it is where layers and the
// trigger and body rules decide what may ever touch.
class PairFilter final : public btOverlapFilterCallback {
 public:
  // Both user pointers must be ObjectInfo, as set when bodies and standalone objects are created.
  // An object without one is refused every pair.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
    const auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
    return i0 && i1 && PhysicsWorld::PairAllowed(*i0, *i1);
  }
};

// The solver's working arrays grow to the largest island they have seen, one exact reallocation
// each time a bigger one comes (every ragdoll that falls adds its joints' rows). They are made big
// enough for a crowded stage up front.
class PresizedSolver final : public btSequentialImpulseConstraintSolver {
 public:
  static constexpr int BODIES = 512;
  static constexpr int CONTACT_ROWS = 2048;
  static constexpr int JOINT_ROWS = 2048;  // a ragdoll's ten joints take up to sixty
  static constexpr int JOINTS = 512;

  PresizedSolver() {
    m_tmpSolverBodyPool.reserve(BODIES);
    m_tmpSolverContactConstraintPool.reserve(CONTACT_ROWS);
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * CONTACT_ROWS);
    m_tmpSolverNonContactConstraintPool.reserve(JOINT_ROWS);
    m_orderTmpConstraintPool.reserve(CONTACT_ROWS);
    m_orderNonContactConstraintPool.reserve(JOINT_ROWS);
    m_orderFrictionConstraintPool.reserve(2 * CONTACT_ROWS);
    m_tmpConstraintSizesPool.reserve(JOINTS);
  }
};

// The broadphase's pair cache doubles its arrays whenever more boxes overlap than ever before: a
// crowded moment of a stage then reallocates in the middle of play. It is grown to this many pairs
// up front by adding and removing stand-in pairs (before any filter is set, so nothing looks at them).
constexpr int PRESIZED_PAIRS = 2048;

void PresizePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher) {
  std::vector<btBroadphaseProxy> stand(2 * PRESIZED_PAIRS);
  for (size_t i = 0; i < stand.size(); ++i) {
    stand[i].m_uniqueId = static_cast<int>(i) + 1;
    stand[i].m_collisionFilterGroup = 1;
    stand[i].m_collisionFilterMask = -1;
  }
  for (size_t i = 0; i < stand.size(); i += 2) cache.addOverlappingPair(&stand[i], &stand[i + 1]);
  for (size_t i = 0; i < stand.size(); i += 2) cache.removeOverlappingPair(&stand[i], &stand[i + 1], &dispatcher);
}

// Fills the gap with the last element instead of shifting, so removal is quick but order is lost.
// Removing index 1 of 4 moves element 3 to slot 1 and renumbers it; the removed proxy is freed.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, size_t index) {
  if (index + 1 != list.size()) {
    list[index] = std::move(list.back());
    list[index]->index = index;
  }
  list.pop_back();
}

}  // namespace

PhysicsWorld::MemoryPool::MemoryPool() { BulletMemory::Install(); }

PhysicsWorld::PhysicsWorld()
    : _memoryPool(),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<PresizedSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(std::make_unique<PairFilter>()),
      _contacts(std::make_unique<ContactTracker>()) {
  _world->setGravity(ToBt(Settings().gravity));
  // We update the boxes of what we move ourselves; Bullet keeps those of awake bodies.
  _world->setForceUpdateAllAabbs(false);
  PresizePairCache(*_world->getPairCache(), *_dispatcher);
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _matrixVersion = Settings().matrixVersion;
}

// Constraints go first because they refer to bodies, and objects leave the world before the
// proxies that own them are freed.
PhysicsWorld::~PhysicsWorld() {
  // Components outlive the simulation at shutdown: cut every link to it first.
  for (auto& j : _joints) {
    DestroyConstraint(*j);
    j->joint->_proxy = nullptr;
  }
  for (auto& b : _bodies) {
    RemoveBodyFromWorld(*b);
    b->rb->_proxy = nullptr;
  }
  for (auto& c : _colliders) {
    if (c->objectInWorld) _world->removeCollisionObject(c->object.get());
    c->objectInWorld = false;
    c->collider->_proxy = nullptr;
  }
  _joints.clear();
  _bodies.clear();
  _colliders.clear();
  // The world holds raw pointers to the dispatcher, broadphase and solver, so it goes while they
  // still exist.
  _world.reset();
}

PhysicsWorld* PhysicsWorld::Instance() { return g_current.get(); }

void PhysicsWorld::CreateCurrent() {
  DestroyCurrent();
  g_current = std::make_unique<PhysicsWorld>();
  if (!World::Exists()) return;
  // Whatever is already live joins the new world.
  PhysicsWorld& w = *g_current;
  World::Instance().ForEachComponent([&w](Component* c) {
    if (!c->IsActiveAndEnabled()) return;
    if (auto* rb = dynamic_cast<Rigidbody*>(c))
      w.Register(rb);
    else if (auto* col = dynamic_cast<Collider*>(c))
      w.Register(col);
    else if (auto* j = dynamic_cast<Joint*>(c))
      w.Register(j);
  });
}

void PhysicsWorld::DestroyCurrent() { g_current.reset(); }

bool PhysicsWorld::PairAllowed(const ObjectInfo& a, const ObjectInfo& b) {
  if (a.body && a.body == b.body) return false;  // the parts of one body never touch each other
  if (!Settings().LayersCollide(a.layerBits, b.layerBits)) return false;
  // A trigger needs a body on at least one side, kinematic or not, so a static trigger ignores
  // static colliders.
  if (a.trigger || b.trigger) return a.body || b.body;
  // Solids need a dynamic side: kinematic against static or kinematic is refused.
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

// --- registration ---

void PhysicsWorld::Register(Collider* c) {
  if (c->_proxy) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = c;
  p->index = _colliders.size();
  c->_proxy = p.get();
  _colliders.push_back(std::move(p));
  // Pushed together with the proxy to keep the indices equal. Starting stale makes the first
  // Refresh compute the bounds.
  _queryEntries.push_back({c, c->GetNode(), Bounds(), 0, c->IsTrigger(), true});
  _structureDirty = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  ColliderProxy* p = c->_proxy;
  if (!p) return;
  DetachCollider(*p);
  c->_proxy = nullptr;
  // Mirrors the swap SwapRemove makes, and comes before it because that call frees p.
  _queryEntries[p->index] = _queryEntries.back();
  _queryEntries.pop_back();
  SwapRemove(_colliders, p->index);
}

void PhysicsWorld::ColliderChanged(const ColliderProxy& p) { _queryEntries[p.index].stale = true; }

// Bounds are recomputed on demand, when the node's transform version moved or ColliderChanged
// marked the entry.
void PhysicsWorld::Refresh(QueryEntry& e) {
  const uint32_t version = e.node->TransformVersion();
  if (version == e.nodeVersion && !e.stale) return;
  e.bounds = e.collider->WorldShape().bounds;
  e.trigger = e.collider->IsTrigger();
  e.nodeVersion = version;
  e.stale = false;
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->_proxy) return;
  auto b = std::make_unique<BodyProxy>();
  b->rb = rb;
  b->index = _bodies.size();
  b->compound = std::make_unique<btCompoundShape>(true, 0);
  const float mass = std::max(rb->_mass, MIN_MASS);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->compound.get(),
                                                btVector3(mass, mass, mass) * 0.1667f);
  info.m_friction = FRICTION;
  b->body = std::make_unique<btRigidBody>(info);
  b->info.body = b.get();
  b->body->setUserPointer(&b->info);
  b->kinematic = !rb->_isKinematic;  // forces ApplyKinematic to set the flags
  const Node* node = rb->GetNode();
  const btTransform pose = ToBt(node->Position(), node->Rotation());
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->body->setLinearVelocity(ToBt(rb->_velocity));
  b->body->setAngularVelocity(ToBt(glm::radians(rb->_angularVelocity)));
  rb->_proxy = b.get();
  // The body is not in the world yet, so a dynamic one keeps the velocities just set, while a
  // kinematic one has them zeroed.
  ApplyBodySettings(*b);
  if (!_bodyByNode.emplace(node, b.get()).second)
    Log::Warningf("'{}' has two Rigidbody components; its colliders belong to the first.", node->PathName());
  _bodiesByDepth.push_back(b.get());
  _bodies.push_back(std::move(b));
  ++_bodyEpoch;
  _structureDirty = true;
  _bodyOrderDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  BodyProxy* b = rb->_proxy;
  if (!b) return;
  // Kept for a later re-activation, as an inactive body keeps its velocity.
  rb->_velocity = ToGlm(b->body->getLinearVelocity());
  rb->_angularVelocity = glm::degrees(ToGlm(b->body->getAngularVelocity()));
  // Constraints point at the Bullet body, so they must be gone before it is freed.
  DropJointsOf(*b);
  RemoveBodyFromWorld(*b);
  ClearCompound(*b);
  // Its colliders fall back to an ancestor's body or become static at the next structure pass.
  const std::vector<ColliderProxy*> members = b->members;
  // Loops over a copy because DetachCollider erases from b->members.
  for (ColliderProxy* m : members) DetachCollider(*m);
  // With two bodies on one node the map may name the other one, whose entry must stay.
  if (auto it = _bodyByNode.find(rb->GetNode()); it != _bodyByNode.end() && it->second == b) _bodyByNode.erase(it);
  _bodiesByDepth.erase(std::find(_bodiesByDepth.begin(), _bodiesByDepth.end(), b));
  rb->_proxy = nullptr;
  SwapRemove(_bodies, b->index);
  ++_bodyEpoch;
  _structureDirty = true;
}

void PhysicsWorld::Register(Joint* j) {
  if (j->_proxy) return;
  auto p = std::make_unique<JointProxy>();
  p->joint = j;
  p->index = _joints.size();
  j->_proxy = p.get();
  _joints.push_back(std::move(p));
  _structureDirty = true;
}

void PhysicsWorld::Unregister(Joint* j) {
  JointProxy* p = j->_proxy;
  if (!p) return;
  DestroyConstraint(*p);
  j->_proxy = nullptr;
  SwapRemove(_joints, p->index);
}

// --- structure ---

BodyProxy* PhysicsWorld::FindOwner(const Collider* c) const {
  // The walk starts at the collider's own node, so the nearest body at or above it wins.
  for (const Node* n = c->GetNode(); n; n = n->Parent())
    if (auto it = _bodyByNode.find(n); it != _bodyByNode.end()) return it->second;
  return nullptr;
}

// Leaves the collider with neither owner nor object, which EnsureStructure reads as not placed.
// The body stays out of the world until RebuildBody puts it back.
void PhysicsWorld::DetachCollider(ColliderProxy& p) {
  if (BodyProxy* b = p.owner) {
    RemoveBodyFromWorld(*b);
    ClearCompound(*b);  // never leave a compound pointing at a shape that is about to go
    b->members.erase(std::find(b->members.begin(), b->members.end(), &p));
    b->needsRebuild = true;
    _structureDirty = true;
    p.owner = nullptr;
  }
  if (p.object) {
    if (p.objectInWorld) _world->removeCollisionObject(p.object.get());
    p.objectInWorld = false;
    p.object.reset();
  }
  p.childIndex = -1;
  // Stops the next kinematic sweep from starting at a position from before the change.
  p.hasLastCenter = false;
}

void PhysicsWorld::RebuildShape(ColliderProxy& p) {
  const ColliderShape& s = p.collider->WorldShape();
  p.dims = ShapeDims::Of(s);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 h(Dimension(s.halfExtents.x), Dimension(s.halfExtents.y), Dimension(s.halfExtents.z));
      // Half extents of 1, 1 and 0.05 give a margin of 0.01 instead of 0.04.
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet's default margin is carved out of the box; thin boxes need a thinner one.
      box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
      p.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: p.shape = std::make_unique<btSphereShape>(Dimension(s.radius)); break;
    case ColliderShape::Kind::Capsule: {
      const float r = Dimension(s.radius);
      // Bullet wants the distance between the cap centres: a half segment of 0.5 gives 1, and a
      // radius of 0.25 makes 1.5 overall.
      const float h = std::isfinite(s.halfSegment) ? 2.0f * s.halfSegment : 0.0f;
      if (s.axis == 0)
        p.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (s.axis == 2)
        p.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      else
        p.shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
  }
  p.shape->setUserPointer(&p);
}

void PhysicsWorld::CreateStandaloneObject(ColliderProxy& p) {
  const ColliderShape& s = p.collider->WorldShape();
  p.object = std::make_unique<btCollisionObject>();
  p.object->setCollisionShape(p.shape.get());
  p.info = ObjectInfo{&p, p.owner, LayerBit(p.layer), p.isTrigger};
  p.object->setUserPointer(&p.info);
  int flags = p.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (p.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object->setCollisionFlags(flags);
  // A trigger must keep reporting while what rests inside it sleeps. Scenery counts as asleep, as
  // Bullet does for its own static bodies: a sleeping body on the ground then costs no contact test.
  if (p.isTrigger || p.owner)
    p.object->setActivationState(DISABLE_DEACTIVATION);
  else
    p.object->setActivationState(ISLAND_SLEEPING);
  p.object->setFriction(FRICTION);
  // A node with a broken pose keeps its collider out of the simulation until the pose is mended.
  if (!Finite(s.center) || !Finite(s.rotation)) {
    Log::Warningf("'{}' has a position or rotation that is not a finite number; its collider waits.",
                  p.collider->GetNode()->PathName());
    return;
  }
  p.object->setWorldTransform(ToBt(s.center, s.rotation));
  _world->addCollisionObject(p.object.get(), 1, -1);
  p.objectInWorld = true;
}

// Sets the owner first, since CreateStandaloneObject reads it. A trigger under a body becomes a
// member and also gets its own object.
void PhysicsWorld::AttachCollider(ColliderProxy& p, BodyProxy* owner) {
  p.owner = owner;
  if (owner) {
    owner->members.push_back(&p);
    owner->needsRebuild = true;
  }
  if (!owner || p.isTrigger) CreateStandaloneObject(p);
}

void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  _world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::AddBodyToWorld(BodyProxy& b) {
  if (b.inWorld) return;
  _world->addRigidBody(b.body.get(), 1, -1);
  b.inWorld = true;
  ApplyGravityFlag(b);  // adding a body resets its gravity to the world's
}

void PhysicsWorld::RefilterObject(ColliderProxy& p) {
  // Bullet only asks the filter when two boxes begin to overlap: taking the object out and putting it
  // back is what makes it ask again for the pairs that already overlap.
  if (!p.objectInWorld) return;
  _world->removeCollisionObject(p.object.get());
  _world->addCollisionObject(p.object.get(), 1, -1);
}

void PhysicsWorld::SortBodiesByDepth() {
  _bodyOrderDirty = false;
  for (auto& b : _bodies) {
    int depth = 0;
    for (const Node* n = b->rb->GetNode()->Parent(); n; n = n->Parent()) ++depth;
    b->depth = depth;
  }
  // Parents are written back before their children, so a child body's world pose is the last word.
  std::sort(_bodiesByDepth.begin(), _bodiesByDepth.end(), [](const BodyProxy* x, const BodyProxy* y) {
    if (x->depth != y->depth) return x->depth < y->depth;
    return x->rb->GetInstanceID() < y->rb->GetInstanceID();
  });
}

void PhysicsWorld::EnsureStructure() {
  if (!_structureDirty) return;
  _structureDirty = false;
  if (_bodyOrderDirty) SortBodiesByDepth();
  int attached = 0;
  for (auto& up : _colliders) {
    ColliderProxy& p = *up;
    Collider* c = p.collider;
    BodyProxy* owner = FindOwner(c);
    p.bodyEpoch = _bodyEpoch;
    const bool trigger = c->IsTrigger();
    const int layer = c->GetNode()->Layer();
    const bool placed = p.shape && (p.owner || p.object);
    const bool reshape = !p.shape || !(ShapeDims::Of(c->WorldShape()) == p.dims);
    if (placed && owner == p.owner && trigger == p.isTrigger && !reshape && layer == p.layer) continue;
    DetachCollider(p);
    p.isTrigger = trigger;
    if (layer != p.layer) {
      if ((layer < 0 || layer > 31) && !p.warnedLayer) {
        p.warnedLayer = true;
        Log::Warningf("'{}' is on layer {}, outside 0..31; physics treats it as layer 0.", c->GetNode()->PathName(),
                      layer);
      }
      p.layer = layer;
    }
    if (reshape) RebuildShape(p);
    AttachCollider(p, owner);
    ++attached;
    p.nodeVersion = c->GetNode()->TransformVersion();
    p.fieldsVersion = c->_fieldsVersion;
  }
  for (auto& b : _bodies)
    if (b->needsRebuild) RebuildBody(*b);
  UpdateJoints();
  // A stage (or a crowd) joined the world: its blocks came out of the pools' reserve, which is
  // filled up again now, in the frame that loads it, rather than block by block in play.
  if (attached >= MANY_ATTACHED) BulletMemory::Reserve();
}

// --- the fixed step ---

int PhysicsWorld::AddFixedUpdate(Component* owner, std::function<void(float)> fn) {
  const int handle = _nextFixedHandle++;
  // The function sits on the heap so its address holds when a callback adds another and the vector
  // grows.
  _fixedUpdates.push_back({handle, Ref<Component>(owner), std::make_unique<std::function<void(float)>>(std::move(fn))});
  return handle;
}

// Erasing here could shift the entries of a running pass or destroy the function being called, so
// only the owner is dropped.
void PhysicsWorld::RemoveFixedUpdate(int handle) {
  for (auto& f : _fixedUpdates)
    if (f.handle == handle) f.owner.Reset();  // swept out after the current pass
}

void PhysicsWorld::RunFixedUpdates(float dt) {
  // Callbacks may add or remove others: only the entries present at the start run, by index.
  const size_t count = _fixedUpdates.size();
  for (size_t i = 0; i < count; ++i) {
    Component* owner = _fixedUpdates[i].owner.Get();
    if (!owner || !owner->IsActiveAndEnabled()) continue;
    std::function<void(float)>* fn = _fixedUpdates[i].fn.get();
    // A callback that throws a standard exception is logged and the rest still run.
    try {
      (*fn)(dt);
    } catch (const std::exception& e) {
      Log::Errorf("A fixed update of a component on '{}' failed: {}", owner->GetNode()->PathName(), e.what());
    }
  }
  std::erase_if(_fixedUpdates, [](const FixedUpdate& f) { return !f.owner; });
}

void PhysicsWorld::Step(float dt) {
  if (_stepping) {
    Log::Warning("A physics step was asked for inside a physics step; ignored.");
    return;
  }
  // Clears the flag on every way out, exceptions included.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{_stepping};
  _stepping = true;

  // Callbacks run before the sync, so moves they make count in this step.
  RunFixedUpdates(dt);
  if (_matrixVersion != Settings().matrixVersion) {
    _matrixVersion = Settings().matrixVersion;
    for (auto& b : _bodies)
      if (b->inWorld) {
        RemoveBodyFromWorld(*b);
        AddBodyToWorld(*b);
      }
    for (auto& c : _colliders) RefilterObject(*c);
  }
  EnsureStructure();
  SyncFromNodes();
  EnsureStructure();  // nodes that moved under another body, shapes that changed size
  // Zero substeps makes Bullet take one step of exactly dt, with no time carried over.
  _world->stepSimulation(dt, 0, dt);
  SweepFastDynamics();
  WriteBackToNodes();

  _contacts->BeginStep();
  _contacts->CollectManifolds(*_dispatcher);
  SweepFastKinematics();
  _contacts->EndStep();
  // Dispatched last, when nodes hold their final poses; a Step asked for by a listener is still
  // refused.
  _contacts->Dispatch();
}

}  // namespace Platform
