#pragma once
// The simulation behind Platform::Physics: one per engine run (Physics::Install). Colliders, bodies
// and joints register here while they are live; the world keeps their simulation objects, brings
// them in line with the nodes before each fixed step, writes the dynamic bodies back to their nodes
// after it and hands the step's contacts to the ContactTracker.
//
// Changes of structure (bodies and colliders coming and going, triggers switching, nodes moving under
// another body) are only marked when they happen and resolved once, before the next step or before a
// body call that needs its mass properties, so building a stage of hundreds of colliders stays linear.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace Platform {

class Node;
class Component;
class Collider;
class Rigidbody;
class Joint;
class ContactTracker;
struct ColliderProxy;
struct BodyProxy;
struct JointProxy;
struct ObjectInfo;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Instance();
  // Replaces the current world with a fresh one and registers every live collider, body and joint.
  static void CreateCurrent();
  static void DestroyCurrent();

  // --- registration, from the components' OnEnable / OnDisable ---
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void Register(Joint* j);
  void Unregister(Joint* j);
  void MarkStructureDirty() { _structureDirty = true; }

  // --- bodies, from Rigidbody ---
  void ApplyBodySettings(BodyProxy& b);
  void ApplyKinematic(BodyProxy& b);
  void ApplyGravityFlag(BodyProxy& b);
  // Resolves pending structure and places the body where its node is now, for calls that need
  // the centre of mass or the inertia.
  void PrepareBody(BodyProxy& b);

  // --- the fixed step ---
  void Step(float dt);
  void SettingsChanged();

  // --- queries ---
  // What a query needs of each live collider, packed tightly so that a cast over a whole stage reads
  // one small array and the nodes, and touches a collider only when its box is on the way.
  struct QueryEntry {
    Collider* collider;
    const Node* node;
    Bounds bounds;
    uint32_t nodeVersion;
    bool trigger;
    bool stale;
  };
  std::vector<QueryEntry>& QueryEntries() { return _queryEntries; }
  // Brings an entry up to date with its node and collider.
  static void Refresh(QueryEntry& e);
  // A collider's fields changed (size, trigger flag): its entry is re-read before the next query.
  void ColliderChanged(const ColliderProxy& p);

  int AddFixedUpdate(Component* owner, std::function<void(float)> fn);
  void RemoveFixedUpdate(int handle);

  // The pair rule of the contact filter, also used by the sweeps of fast kinematic bodies.
  static bool PairAllowed(const ObjectInfo& a, const ObjectInfo& b);

 private:
  struct FixedUpdate {
    int handle;
    Ref<Component> owner;
    // Boxed so that a callback adding another (and growing the list) never moves the one running.
    std::unique_ptr<std::function<void(float)>> fn;
  };

  // Structure (PhysicsWorld.cpp).
  void EnsureStructure();
  BodyProxy* FindOwner(const Collider* c) const;
  void AttachCollider(ColliderProxy& p, BodyProxy* owner);
  void DetachCollider(ColliderProxy& p);
  void CreateStandaloneObject(ColliderProxy& p);
  void RebuildShape(ColliderProxy& p);
  void RebuildBody(BodyProxy& b);
  void RemoveBodyFromWorld(BodyProxy& b);
  void AddBodyToWorld(BodyProxy& b);
  void RefilterObject(ColliderProxy& p);
  void UpdateMassProperties(BodyProxy& b);
  void SortBodiesByDepth();
  void RunFixedUpdates(float dt);

  // Joints (PhysicsWorld.Joints.cpp).
  void UpdateJoints();
  void BuildJoint(JointProxy& j);
  void DestroyConstraint(JointProxy& j);
  void DropJointsOf(BodyProxy& b);

  // Synchronisation with the nodes (PhysicsWorld.Sync.cpp).
  void SyncFromNodes();
  void SyncCollider(ColliderProxy& p);
  void SyncBody(BodyProxy& b);
  void UpdateChildPoses(BodyProxy& b);
  // Puts the body where its node is (or at the given pose). A teleport leaves no velocity behind; a
  // kinematic body that follows its node instead gets the velocity of that move from Bullet.
  void PlaceBody(BodyProxy& b, bool teleport);
  void SetBodyPose(BodyProxy& b, const glm::vec3& nodePosition, const glm::quat& nodeRotation, bool teleport);
  void WriteBackToNodes();
  // Continuous collision detection: fast dynamic bodies are stopped at what they would have passed
  // through; fast kinematic triggers report what they passed through.
  void SweepFastDynamics();
  void SweepFastKinematics();

  // Bullet's memory is pooled before Bullet makes its first block (declared first, built first).
  struct MemoryPool {
    MemoryPool();
  } _memoryPool;
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  std::unique_ptr<ContactTracker> _contacts;

  std::vector<std::unique_ptr<ColliderProxy>> _colliders;
  std::vector<QueryEntry> _queryEntries;  // parallel to _colliders
  std::vector<std::unique_ptr<BodyProxy>> _bodies;
  std::vector<BodyProxy*> _bodiesByDepth;
  std::unordered_map<const Node*, BodyProxy*> _bodyByNode;
  std::vector<std::unique_ptr<JointProxy>> _joints;
  std::vector<FixedUpdate> _fixedUpdates;
  int _nextFixedHandle = 1;
  uint32_t _bodyEpoch = 1;
  uint32_t _matrixVersion = 0;
  bool _structureDirty = false;
  bool _bodyOrderDirty = false;
  bool _stepping = false;
  bool _inFixedUpdates = false;
};

}  // namespace Platform
