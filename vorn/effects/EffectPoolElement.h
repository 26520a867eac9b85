#pragma once
// One pre-made instance of a pooled effect, as the effect manager hands it out. Callers read it and
// give it back through EndPlayPool; they never change it. The node reads as empty if the instance
// was destroyed (with a parent it was lent to, say).
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Vorn {

class EffectPoolElement {
 public:
  EffectPoolElement(int effectId, int poolIndex, Platform::Node* node)
      : _effectId(effectId), _poolIndex(poolIndex), _node(node) {}
  virtual ~EffectPoolElement() = default;
  EffectPoolElement(const EffectPoolElement&) = delete;
  EffectPoolElement& operator=(const EffectPoolElement&) = delete;

  int EffectId() const { return _effectId; }
  // Index in its pool's array.
  int PoolIndex() const { return _poolIndex; }
  Platform::Node* Node() const { return _node.Get(); }

 protected:
  int _effectId;
  int _poolIndex;
  Platform::Ref<Platform::Node> _node;
};

}  // namespace Vorn
