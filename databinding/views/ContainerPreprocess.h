#pragma once
// ContainerPreprocess: hand-placed entry views handed out in rotation (see
// ConstantContainerControlBinder), with two tools that collect and replace them.
//   Awake             the views of items queue up in list order.
//   GetViewItem       the first view of the queue, queued again at its end ("Items count is
//                     empty." and none when there are no views).
//   SaveLevelNode     items = the children of content that carry a DataContext, in child order.
//   ReplaceLevelNode  each view of items is replaced by a copy of replaceTemplate named
//                     "<template><n>" (n from 0) under content, at the old view's world position,
//                     local scale and rotation and with its rect values; the old views are
//                     destroyed at once; then SaveLevelNode.
#include <deque>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Transform;
}

class ContainerPreprocess : public Engine::Cloneable<ContainerPreprocess, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ContainerPreprocess)
    ContainerPreprocess() = default;
    ContainerPreprocess(const ContainerPreprocess& other);

    Engine::Ref<Engine::GameObject> GetViewItem();
    void SaveLevelNode();
    void ReplaceLevelNode();

    // Settings.
    Engine::Ref<Engine::GameObject> replaceTemplate;
    Engine::Ref<Engine::Transform> content;
    std::vector<Engine::Ref<Engine::GameObject>> items;

protected:
    void Awake() override;

private:
    std::deque<Engine::Ref<Engine::GameObject>> bindObjects;
};
