#pragma once
// Plays the game's particle and model effects, stored as node templates under "Common/Effects".
// Rare effects are instantiated on demand (Play); frequent ones come from fixed-size pools of
// pre-made, switched-off instances that are switched on, lent to the caller's node and taken back
// after a while (StartPlayPool / EndPlayPool, PlayPool). One manager lives for the whole run, on the
// "EffectManager" child of the persistent root; the in-game scene fills the pools when it loads.
//
// Pools are hard limits: no growth and no stealing of busy elements. Handed-out elements are shared
// pointers, so one kept past a pool's replacement is still safe to give back (it is ignored).
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/routine/Routine.h"
#include "vorn/effects/EffectPoolElement.h"

namespace Vorn {

// A loaded effect template: the parsed node tree, shared with the resource cache. Not owned.
using EffectTemplate = std::shared_ptr<const nlohmann::json>;

class EffectManager : public Platform::Component {
 public:
  static constexpr const char* TEMPLATE_PATH_FORMAT = "Common/Effects/EF_{0:D3}/EF_{0:D3}";

  // The manager, set by Initialize; empty once it is destroyed.
  static EffectManager* Instance();

  // Becomes Instance, with an empty cache and no pools, loading through DefaultOnLoadTemplate.
  void Initialize();

  // The template at TEMPLATE_PATH_FORMAT for the id, or nothing; a missing or unreadable file is one
  // warning naming the resource path.
  static EffectTemplate DefaultOnLoadTemplate(int effectId);
  // The template loader; replaceable (tests, tools).
  std::function<EffectTemplate(int)> OnLoadTemplate;

  // The cached template, else what OnLoadTemplate gives (and that is cached). Nothing when there is
  // no template; an id found missing is not asked for again until UnloadAll.
  EffectTemplate Preload(int effectId);

  // A new instance of the effect under parent at the template's own local position (or at
  // localPosition). Nothing when there is no template or it cannot be built. The instance belongs to
  // parent; the manager does not track it.
  Platform::Node* Play(int effectId, Platform::Node* parent);
  Platform::Node* Play(int effectId, Platform::Node* parent, const glm::vec3& localPosition);

  // Replaces the pool of that id with number new, switched-off instances (pool indices 0 to
  // number - 1). An id without a template gets no pool.
  void AddToPool(int effectId, int number);
  // Destroys every instance of that pool, in use or not, and forgets the pool.
  void RemoveFromPool(int effectId);

  // The first idle element in index order, switched on and moved under parent keeping its local
  // position, rotation and scale. Nothing when the id has no pool or every element is in use.
  std::shared_ptr<EffectPoolElement> StartPlayPool(int effectId, Platform::Node* parent);
  // Switches the element off and takes it back under the manager (keeping its local values). An
  // element that is already idle, or that belongs to a pool since replaced, is left alone.
  void EndPlayPool(const std::shared_ptr<EffectPoolElement>& element);
  // The same after delay seconds of scaled time (at once when delay <= 0). Only the use the element
  // was in when this was called is ended: if it was given back and handed out again meanwhile, the
  // new use goes on.
  void EndPlayPool(const std::shared_ptr<EffectPoolElement>& element, float delay);
  // StartPlayPool, then the instance at worldPosition (world space) or localPosition (under parent),
  // ended after duration seconds. Nothing (and nothing shown) when no element is free.
  std::shared_ptr<EffectPoolElement> PlayPool(int effectId, Platform::Node* parent, const glm::vec3& worldPosition,
                                              float duration);
  std::shared_ptr<EffectPoolElement> PlayPoolLocal(int effectId, Platform::Node* parent, const glm::vec3& localPosition,
                                                   float duration);

  // Empties the template cache (the templates themselves stay with the resource cache).
  void UnloadAll();

  // Pool sizes and how many elements are lent out; 0 for an id without a pool.
  int PoolSize(int effectId) const;
  int PoolInUseCount(int effectId) const;

  void OnDestroy() override;

 private:
  class EffectPoolInnerElement : public EffectPoolElement {
   public:
    using EffectPoolElement::EffectPoolElement;
    void SetNode(Platform::Node* node) { _node = node; }
    bool isUsed = false;
    uint32_t useSerial = 0;  // counts hand-outs, so a late delayed end can tell it is late
  };
  using InnerPtr = std::shared_ptr<EffectPoolInnerElement>;

  InnerPtr FindOwn(const std::shared_ptr<EffectPoolElement>& element) const;
  bool Renew(EffectPoolInnerElement& element);
  void EndUse(EffectPoolInnerElement& element);
  Platform::Routine CoEndPlayPool(InnerPtr element, float delay, uint32_t useSerial);

  std::unordered_map<int, EffectTemplate> _preloadedTemplates;
  std::unordered_set<int> _missingTemplates;
  // Templates that failed to build, so a broken file is reported once and not per instance.
  std::unordered_map<int, const nlohmann::json*> _unbuildableTemplates;
  std::unordered_map<int, std::vector<InnerPtr>> _pools;
};

}  // namespace Vorn
