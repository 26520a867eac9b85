/*
 * Builds effect instances from cached templates and lends out pooled ones. Each build goes through
 * Play, which takes its template from Preload; both remember ids that failed, so a broken effect
 * is not tried for every instance. A pooled element goes out through StartPlayPool and comes back
 * through EndPlayPool, with isUsed marking it as lent and useSerial telling one use from the next.
 * Initialize has to run first, since it sets the template loader.
 */
#include "vorn/effects/EffectManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ContentLog.h"
#include "platform/templates/Templates.h"

namespace Vorn {
namespace {
Platform::Ref<EffectManager>& InstanceRef() {
  static Platform::Ref<EffectManager> instance;
  return instance;
}
}  // namespace

EffectManager* EffectManager::Instance() { return InstanceRef().Get(); }

void EffectManager::Initialize() {
  InstanceRef() = this;
  _preloadedTemplates.clear();
  _missingTemplates.clear();
  _unbuildableTemplates.clear();
  _pools.clear();
  // A replacement loader has to be set after Initialize, or this line overwrites it.
  OnLoadTemplate = &EffectManager::DefaultOnLoadTemplate;
}

EffectTemplate EffectManager::DefaultOnLoadTemplate(int effectId) {
  const std::string path = Platform::Resources::FormatPath(TEMPLATE_PATH_FORMAT, effectId);
  std::string error;
  EffectTemplate t = Platform::Resources::LoadJson(path, &error);
  if (!t) Platform::Log::Warningf("Effect {} has no template '{}': {}", effectId, path, error);
  return t;
}

EffectTemplate EffectManager::Preload(int effectId) {
  if (auto it = _preloadedTemplates.find(effectId); it != _preloadedTemplates.end()) return it->second;
  // Asked once: a pool of sixteen with a missing file is one warning, not sixteen.
  if (_missingTemplates.count(effectId) || !OnLoadTemplate) return nullptr;
  EffectTemplate t = OnLoadTemplate(effectId);
  if (!t) {
    // Recorded once the loader has been asked. With no loader set, the function returns earlier
    // and leaves the id unrecorded, so a loader set later still gets its try.
    _missingTemplates.insert(effectId);
    return nullptr;
  }
  _preloadedTemplates.emplace(effectId, t);
  return t;
}

Platform::Node* EffectManager::Play(int effectId, Platform::Node* parent) {
  EffectTemplate t = Preload(effectId);
  if (!t) return nullptr;
  // The raw pointer stays good for comparing because the cache entry that owns the template is
  // cleared together with this map.
  if (auto it = _unbuildableTemplates.find(effectId); it != _unbuildableTemplates.end() && it->second == t.get())
    return nullptr;
  const std::string path = Platform::Resources::FormatPath(TEMPLATE_PATH_FORMAT, effectId);
  // The instance keeps the local transform its template gives it.
  Platform::Node* node = Platform::Templates::InstantiateJson(t, Platform::ContentLog::ResourceFile(path), parent);
  if (!node) _unbuildableTemplates[effectId] = t.get();  // the build error is already in the log
  return node;
}

Platform::Node* EffectManager::Play(int effectId, Platform::Node* parent, const glm::vec3& localPosition) {
  Platform::Node* node = Play(effectId, parent);
  if (node) node->SetLocalPosition(localPosition);
  return node;
}

void EffectManager::AddToPool(int effectId, int number) {
  // The old pool goes even when number is 0 or less, so AddToPool(id, 0) simply removes it.
  RemoveFromPool(effectId);
  if (number <= 0) return;
  std::vector<InnerPtr> pool;
  pool.reserve(static_cast<size_t>(number));
  for (int i = 0; i < number; ++i) {
    Platform::Node* node = Play(effectId, GetNode());
    if (!node) break;  // no template: the reason is logged once, the pool stays empty
    node->SetActive(false);
    // Index i equals the element's place in the vector, because the loop stops at a failure
    // instead of skipping it. FindOwn relies on this.
    pool.push_back(std::make_shared<EffectPoolInnerElement>(effectId, i, node));
  }
  if (!pool.empty()) _pools.emplace(effectId, std::move(pool));
}

void EffectManager::RemoveFromPool(int effectId) {
  auto it = _pools.find(effectId);
  if (it == _pools.end()) return;
  // Callers may still hold these elements. Their shared pointers keep the element objects alive,
  // but FindOwn no longer matches them once the pool is erased.
  for (const InnerPtr& e : it->second)
    if (Platform::Node* n = e->Node()) Platform::Destroy(n);
  _pools.erase(it);
}

// Swaps a new node into the same element, so its index and the pointers callers hold stay good.
// isUsed and useSerial are left to the caller. On failure the element stays without a node, and
// StartPlayPool tries again at a later request.
bool EffectManager::Renew(EffectPoolInnerElement& element) {
  // The instance died while lent out (its borrower was destroyed with it). Pools are limits of the
  // game, so the element is made anew rather than lost for the rest of the run.
  Platform::Node* node = Play(element.EffectId(), GetNode());
  if (!node) return false;
  node->SetActive(false);
  element.SetNode(node);
  Platform::Log::Warningf("Pooled effect {} element {} was destroyed with the node it was lent to; made anew.",
                          element.EffectId(), element.PoolIndex());
  return true;
}

std::shared_ptr<EffectPoolElement> EffectManager::StartPlayPool(int effectId, Platform::Node* parent) {
  auto it = _pools.find(effectId);
  if (it == _pools.end()) return nullptr;
  for (const InnerPtr& e : it->second) {
    if (e->isUsed) continue;
    if (!e->Node() && !Renew(*e)) continue;
    // Marked before the node is switched on, so an OnEnable that asks for the same effect gets a
    // different element.
    e->isUsed = true;
    ++e->useSerial;
    Platform::Node* node = e->Node();
    // Under the borrower before switching on, so the effect's OnEnable sees where it plays.
    node->SetParent(parent, false);
    node->SetActive(true);
    return e;
  }
  return nullptr;
}

// Finds the manager's own pointer for an element a caller gives back, or nothing if its pool was
// replaced. Say a pool of 5 was replaced by one of 3: old element 4 fails the range check, while
// old element 2 finds a new element at its index and fails the pointer comparison.
EffectManager::InnerPtr EffectManager::FindOwn(const std::shared_ptr<EffectPoolElement>& element) const {
  if (!element) return nullptr;
  auto it = _pools.find(element->EffectId());
  if (it == _pools.end()) return nullptr;
  const int index = element->PoolIndex();
  if (index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  const InnerPtr& own = it->second[static_cast<size_t>(index)];
  return own.get() == element.get() ? own : nullptr;
}

void EffectManager::EndUse(EffectPoolInnerElement& element) {
  if (!element.isUsed) return;
  if (Platform::Node* node = element.Node()) {
    node->SetActive(false);
    node->SetParent(GetNode(), false);
  } else {
    // The result can be ignored: if the rebuild fails, the element still becomes idle and
    // StartPlayPool retries it.
    Renew(element);
  }
  element.isUsed = false;
}

void EffectManager::EndPlayPool(const std::shared_ptr<EffectPoolElement>& element) {
  if (InnerPtr own = FindOwn(element)) EndUse(*own);
}

void EffectManager::EndPlayPool(const std::shared_ptr<EffectPoolElement>& element, float delay) {
  InnerPtr own = FindOwn(element);
  if (!own) return;
  // The serial is taken now, not after the wait. If this use is 4 and the element is returned
  // early and lent again as 5, the late end compares 4 with 5 and does nothing.
  StartRoutine(CoEndPlayPool(own, delay, own->useSerial));
}

// element is taken by value so that the routine's own shared pointer keeps it alive through the
// wait, even if its pool is removed.
Platform::Routine EffectManager::CoEndPlayPool(InnerPtr element, float delay, uint32_t useSerial) {
  if (delay > 0.0f) co_await Platform::WaitSeconds(delay);
  // A pool replaced meanwhile no longer holds this element; a use handed out meanwhile is not ours.
  if (FindOwn(element) == element && element->useSerial == useSerial) EndUse(*element);
}

std::shared_ptr<EffectPoolElement> EffectManager::PlayPool(int effectId, Platform::Node* parent,
                                                           const glm::vec3& worldPosition, float duration) {
  std::shared_ptr<EffectPoolElement> e = StartPlayPool(effectId, parent);
  if (!e) return nullptr;
  // Set after StartPlayPool, because moving under the parent keeps the local position and would
  // shift a world position set earlier. The effect's OnEnable has therefore already run at the old
  // place.
  e->Node()->SetPosition(worldPosition);
  EndPlayPool(e, duration);
  return e;
}

std::shared_ptr<EffectPoolElement> EffectManager::PlayPoolLocal(int effectId, Platform::Node* parent,
                                                                const glm::vec3& localPosition, float duration) {
  std::shared_ptr<EffectPoolElement> e = StartPlayPool(effectId, parent);
  if (!e) return nullptr;
  // The position stays on the instance after it is returned, so a later plain StartPlayPool of
  // this element begins from it.
  e->Node()->SetLocalPosition(localPosition);
  EndPlayPool(e, duration);
  return e;
}

// Pools keep their instances. Ids that were missing or could not be built get a fresh try at the
// next request.
void EffectManager::UnloadAll() {
  _preloadedTemplates.clear();
  _missingTemplates.clear();
  _unbuildableTemplates.clear();
}

int EffectManager::PoolSize(int effectId) const {
  auto it = _pools.find(effectId);
  return it == _pools.end() ? 0 : static_cast<int>(it->second.size());
}

int EffectManager::PoolInUseCount(int effectId) const {
  auto it = _pools.find(effectId);
  if (it == _pools.end()) return 0;
  int n = 0;
  // An element whose node died while lent still counts as in use until it is given back through
  // EndPlayPool.
  for (const InnerPtr& e : it->second) n += e->isUsed ? 1 : 0;
  return n;
}

void EffectManager::OnDestroy() {
  UnloadAll();
  for (auto& [id, pool] : _pools)
    for (const InnerPtr& e : pool)
      if (Platform::Node* n = e->Node()) Platform::Destroy(n);
  _pools.clear();
  // If another manager has since become Instance, it is left in place.
  if (InstanceRef().Get() == this) InstanceRef().Reset();
}

}  // namespace Vorn
