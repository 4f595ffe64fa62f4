#pragma once
// ConstantContainerControlBinder: a collection binding (sourcePath) over the hand-placed views of
// the ContainerPreprocess on its object, handed out in rotation and moved under container; views
// are never taken back, so past the number of views an element takes the view of the element it
// comes after in the rotation ("preprocess is null" when the object has no ContainerPreprocess).
#include <memory>
#include <string>

#include "databinding/views/IViewFactory.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Corvane::DataBinding {
class CollectionBinding;
class IDataContext;
} // namespace Corvane::DataBinding

namespace Engine {
class Transform;
}

class ContainerPreprocess;

class ConstantContainerControlBinder : public Engine::Cloneable<ConstantContainerControlBinder, Engine::MonoBehaviour>,
                                       public Corvane::DataBinding::IViewFactory {
public:
    ZANDREL_OBJECT(ConstantContainerControlBinder)
    ConstantContainerControlBinder() = default;
    ConstantContainerControlBinder(const ConstantContainerControlBinder& other);

    void CreateBinding();
    Engine::Ref<Engine::GameObject> CreateViewItem() override;
    // Views stay where they are (the binding has already cleared their source).
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) override;
    const std::shared_ptr<Corvane::DataBinding::CollectionBinding>& Binding() const { return binding; }

    // Settings.
    std::string sourcePath;
    Engine::Ref<Engine::Transform> container;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Corvane::DataBinding::CollectionBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
    Engine::Ref<ContainerPreprocess> preprocess;
};
