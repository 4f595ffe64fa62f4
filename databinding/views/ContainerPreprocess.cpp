/*
 * Hands out a fixed list of views in endless rotation, and offers two tools that rebuild that list
 * from the children of content. Awake copies the list into the queue that GetViewItem turns; the
 * tools change only the list, so the queue follows at the next Awake.
 */
#include "databinding/views/ContainerPreprocess.h"

#include "databinding/DataContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

ZANDREL_REFLECT(ContainerPreprocess, Engine::Behaviour)
{
    setting("replaceTemplate", &ContainerPreprocess::replaceTemplate);
    setting("content", &ContainerPreprocess::content);
    setting("items", &ContainerPreprocess::items);
}

ContainerPreprocess::ContainerPreprocess(const ContainerPreprocess& other)
    : Engine::Cloneable<ContainerPreprocess, Engine::MonoBehaviour>(other), replaceTemplate(other.replaceTemplate),
      content(other.content), items(other.items)
{
}

void ContainerPreprocess::Awake()
{
    bindObjects.clear();
    for (const Engine::Ref<Engine::GameObject>& view : items)
        if (view) bindObjects.push_back(view);
}

Engine::Ref<Engine::GameObject> ContainerPreprocess::GetViewItem()
{
    if (bindObjects.empty()) {
        Engine::Debug::LogError("Items count is empty.", this);
        return {};
    }
    // The front view goes straight to the back, so the queue never shrinks: A, B, C are returned
    // in that order, and the fourth call returns A again. It is therefore empty only if Awake
    // found no views.
    Engine::Ref<Engine::GameObject> view = bindObjects.front();
    bindObjects.pop_front();
    bindObjects.push_back(view);
    return view;
}

void ContainerPreprocess::SaveLevelNode()
{
    items.clear();
    if (!content) return;
    for (int32_t i = 0; i < content->childCount(); ++i) {
        Engine::GameObject& child = content->GetChild(i).gameObject();
        // Children without a DataContext leave no gap, so a position in items can differ from the
        // child index.
        if (child.GetComponent<Corvane::DataBinding::DataContext>()) items.emplace_back(&child);
    }
}

void ContainerPreprocess::ReplaceLevelNode()
{
    // With either setting missing, everything is left as it was, including items.
    if (!replaceTemplate || !content) return;
    // Works from a copy because items is erased from, and then rebuilt, further down.
    const std::vector<Engine::Ref<Engine::GameObject>> old = items;
    int32_t n = 0;
    for (const Engine::Ref<Engine::GameObject>& view : old) {
        if (!view) continue;
        Engine::Ref<Engine::GameObject> copy = Engine::Object::Instantiate(*replaceTemplate);
        // The number advances only for non-empty entries, so a template named Row gives Row0, Row1
        // and so on without gaps.
        copy->SetName(replaceTemplate->name() + std::to_string(n++));
        Engine::Transform& to = copy->transform();
        const Engine::Transform& from = view->transform();
        // Parenting comes first so that the placement below is applied to a copy already under
        // content. The local scale and rotation reproduce the old look when the old view had the
        // same parent.
        to.SetParent(content, false);
        to.SetPosition(from.position());
        to.SetLocalScale(from.localScale());
        to.SetLocalRotation(from.localRotation());
        // Either cast gives null for a plain Transform; the layout values are copied only when
        // both sides are RectTransforms.
        auto* toRect = dynamic_cast<Engine::RectTransform*>(&to);
        auto* fromRect = dynamic_cast<const Engine::RectTransform*>(&from);
        if (toRect && fromRect) {
            toRect->SetAnchoredPosition(fromRect->anchoredPosition());
            toRect->SetAnchoredPosition3D(fromRect->anchoredPosition3D());
            toRect->SetAnchorMax(fromRect->anchorMax());
            toRect->SetAnchorMin(fromRect->anchorMin());
            toRect->SetOffsetMax(fromRect->offsetMax());
            toRect->SetOffsetMin(fromRect->offsetMin());
            toRect->SetPivot(fromRect->pivot());
            toRect->SetSizeDelta(fromRect->sizeDelta());
        }
    }
    // Old views are destroyed only after every copy has read its placement from them, and before
    // the scan below, which would otherwise list them again.
    for (const Engine::Ref<Engine::GameObject>& view : old) {
        if (view) Engine::Object::DestroyImmediate(view);
        std::erase(items, view);
    }
    // The rescan lists the copies only if the template carries a DataContext, and it also picks up
    // other such children of content that were not in items before.
    SaveLevelNode();
}
