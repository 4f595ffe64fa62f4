#pragma once
// ConstantViewContainer: hand-placed entry views handed out one per element, in viewItems order.
//   Awake            every view of viewItems is free, in array order (empty slots are skipped).
//   GetViewItem      the first free view ("Items count is empty." and none when all are out);
//                    views are not activated, moved or renamed.
//   ReleaseViewItem  the view is free again, at the end of the queue ("usingViewItems count is
//                    empty." / "View Item don't using." for a view that is not out).
//   SaveViewItems    (a tool) viewItems = the children of content, a slot per child, left empty
//                    for a child without a DataContext.
#include <deque>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Transform;
}

class ConstantViewContainer : public Engine::Cloneable<ConstantViewContainer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ConstantViewContainer)
    ConstantViewContainer() = default;
    ConstantViewContainer(const ConstantViewContainer& other);

    Engine::Ref<Engine::GameObject> GetViewItem();
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& viewItem);
    void SaveViewItems();
    const std::deque<Engine::Ref<Engine::GameObject>>& ReleaseViewItems() const { return releaseViewItems; }
    const std::vector<Engine::Ref<Engine::GameObject>>& UsingViewItems() const { return usingViewItems; }

    // Settings.
    Engine::Ref<Engine::Transform> content;
    std::vector<Engine::Ref<Engine::GameObject>> viewItems;

protected:
    void Awake() override;

private:
    std::deque<Engine::Ref<Engine::GameObject>> releaseViewItems;
    std::vector<Engine::Ref<Engine::GameObject>> usingViewItems;
};
