#pragma once
// ConstantCollectionBinder: a collection binding (collectionPath) over the hand-placed views of
// the ConstantViewContainer on its object. An element for which no view is free gets none.
#include <memory>
#include <string>
#include <vector>

#include "databinding/views/IViewFactory.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Corvane::DataBinding {
class CollectionBinding;
class IBinding;
class IDataContext;
} // namespace Corvane::DataBinding

class ConstantViewContainer;

class ConstantCollectionBinder : public Engine::Cloneable<ConstantCollectionBinder, Engine::MonoBehaviour>,
                                 public Corvane::DataBinding::IViewFactory {
public:
    ZANDREL_OBJECT(ConstantCollectionBinder)
    ConstantCollectionBinder() = default;
    ConstantCollectionBinder(const ConstantCollectionBinder& other);

    void CreateBinding();
    Engine::Ref<Engine::GameObject> CreateViewItem() override;
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) override;
    const std::shared_ptr<Corvane::DataBinding::CollectionBinding>& Binding() const { return collectionBinding; }

    // Setting.
    std::string collectionPath;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<ConstantViewContainer> viewContainer;
    std::shared_ptr<Corvane::DataBinding::CollectionBinding> collectionBinding;
    std::vector<std::shared_ptr<Corvane::DataBinding::IBinding>> bindingList;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
};
