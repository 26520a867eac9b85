#include "platform/templates/TemplateRecipe.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/TemplateBuild.h"

namespace Platform {

std::shared_ptr<const TemplateRecipe> TemplateRecipe::With(Entry entry) const {
  std::vector<Entry> entries = _entries;
  entries.push_back(std::move(entry));
  return std::make_shared<const TemplateRecipe>(_typeName, std::move(entries));
}

std::unique_ptr<Component> TemplateRecipe::Create() const { return ComponentRegistry::Create(_typeName); }

void TemplateRecipe::Apply(Component& copy, CloneContext& context) const {
  for (const Entry& entry : _entries) {
    Node* refRoot = entry.refRoot.Get();
    TemplateBuild build{entry.file};
    const TemplateSite site{&build, refRoot ? refRoot : copy.GetNode(), copy.GetNode()};
    ContentPlace place = build.log.Top(copy.GetNode()->Name(), _typeName + ".");
    place.site = &site;
    FieldReader reader(FieldValue(*entry.fields, place), _typeName);
    reader.Reserve("type");
    reader.Reserve("enabled");
    // The fields were read once already when the template was built; reading them again can only
    // fail the same way, which the build reported then.
    build.log.Guard([&] { copy.ReadFields(reader); });
    for (TemplateBuild::PendingReference& r : build.references) {
      const std::string& p = r.path;
      Node* target = nullptr;
      if (refRoot && (p.empty() || p == "."))
        target = refRoot;
      else if (refRoot && p[0] != '/')
        target = refRoot->Find(p);
      if (!target) {
        // Another top node of a scene, or a root that is gone: the copy's reference stays empty.
        Log::Debugf("CloneNode: {} of '{}' refers to '{}', which the copy cannot reach", _typeName,
                    copy.GetNode()->Name(), p);
        continue;
      }
      Node* mapped = context.MapNode(target);
      context.Defer([assign = std::move(r.assign), mapped] { assign(mapped); });
    }
  }
}

}  // namespace Platform
