/*
 * Keeps one process-wide map from type name to factory, which Register fills and Create and Has
 * search.
 */
#include "platform/templates/ComponentRegistry.h"

#include <map>

namespace Platform::ComponentRegistry {
namespace {
// The transparent std::less<> lets find take a string_view without building a string first.
std::map<std::string, Factory, std::less<>>& Factories() {
  static std::map<std::string, Factory, std::less<>> f;
  return f;
}
}  // namespace

void Register(std::string typeName, Factory factory) { Factories()[std::move(typeName)] = std::move(factory); }

std::unique_ptr<Component> Create(std::string_view typeName) {
  auto& f = Factories();
  auto it = f.find(typeName);
  return it == f.end() ? nullptr : it->second();
}

bool Has(std::string_view typeName) { return Factories().find(typeName) != Factories().end(); }

}  // namespace Platform::ComponentRegistry
