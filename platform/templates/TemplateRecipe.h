#pragma once
// The recipe a template leaves on each component it builds: the authored fields it was read from
// (the entry itself, and the overrides of every template reference around it, in order), so a clone
// of the live node reads the same settings with references into the clone.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/NodeClone.h"
#include "platform/core/Ref.h"

namespace Platform {

class TemplateRecipe final : public ComponentRecipe {
 public:
  struct Entry {
    std::shared_ptr<const nlohmann::json> fields;  // the component's entry, kept alive with its file
    std::string file;                              // for messages
    Ref<Node> refRoot;                             // where its reference paths start
  };
  TemplateRecipe(std::string typeName, std::vector<Entry> entries)
      : _typeName(std::move(typeName)), _entries(std::move(entries)) {}

  // This recipe and one more entry read over it.
  std::shared_ptr<const TemplateRecipe> With(Entry entry) const;

  std::unique_ptr<Component> Create() const override;
  void Apply(Component& copy, CloneContext& context) const override;

 private:
  std::string _typeName;
  std::vector<Entry> _entries;
};

}  // namespace Platform
