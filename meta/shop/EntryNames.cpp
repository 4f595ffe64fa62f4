/*
 * Walks all descendants of an active panel with an explicit stack and renames those whose data
 * context yields a name; the panel itself keeps its own. Names that already match are not set
 * again, which keeps the per-frame calls cheap.
 */
#include "meta/shop/EntryNames.h"

#include <vector>

#include "databinding/DataContext.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane::Zandrel {

void NameEntriesByItem(const Engine::Ref<Engine::GameObject>& panel,
                       const std::function<std::optional<std::string>(const Engine::Value& source)>& nameOf)
{
    if (!panel || !panel->activeInHierarchy()) return;
    std::vector<Engine::Transform*> pending{&panel->transform()};
    while (!pending.empty()) {
        Engine::Transform* node = pending.back();
        pending.pop_back();
        for (int32_t i = 0; i < node->childCount(); ++i) {
            Engine::Transform& child = node->GetChild(i);
            if (const auto context = child.gameObject().GetComponent<DataBinding::DataContext>())
                if (const auto name = nameOf(context->Source()); name && child.gameObject().name() != *name)
                    child.gameObject().SetName(*name);
            // Pushed whether or not it was renamed, so entries nested inside other entries are
            // reached.
            pending.push_back(&child);
        }
    }
}

} // namespace Corvane::Zandrel
