#pragma once
// Component types by the names templates use for them. Every component a template may name is
// registered once at start-up (explicitly: static registration would be dropped by the linker).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Platform::ComponentRegistry {

using Factory = std::function<std::unique_ptr<Component>()>;

void Register(std::string typeName, Factory factory);
template <class T>
void Register(std::string typeName) {
  Register(std::move(typeName), [] { return std::make_unique<T>(); });
}
std::unique_ptr<Component> Create(std::string_view typeName);
bool Has(std::string_view typeName);

}  // namespace Platform::ComponentRegistry
