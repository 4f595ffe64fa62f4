#pragma once
// CollectionBinder: shows the collection at collectionPath (of the nearest data context's source)
// as one copy of viewTemplate per element under container (see CollectionBinding).
//   Start    the template must carry an IDataContext on its root ("ViewTemplate need IDataContext
//            component" otherwise, and nothing else happens); with usePool the template's pool
//            is looked up; then the bindings go to the nearest data context. With
//            collectionViewPath set, the binding gets a collection view and the source property at
//            that path receives it at bind time (and null at unbind).
//   Views    from the pool or fresh copies, always active, parented under container keeping their
//            local placement; released views go back to the pool or are destroyed.
#include <memory>
#include <string>
#include <vector>

#include "databinding/views/IViewFactory.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Transform;
}

namespace Corvane::DataBinding {

class CollectionBinding;
class IBinding;
class ICollectionView;
class IDataContext;
class ViewPool;

class CollectionBinder : public Engine::Cloneable<CollectionBinder, Engine::MonoBehaviour>, public IViewFactory {
public:
    ZANDREL_OBJECT(CollectionBinder)
    CollectionBinder() = default;
    CollectionBinder(const CollectionBinder& other);

    void CreateBinding();
    Engine::Ref<Engine::GameObject> CreateViewItem() override;
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) override;
    std::shared_ptr<ICollectionView> CollectionView() const;
    const std::shared_ptr<CollectionBinding>& Binding() const { return collectionBinding; }

    // Settings.
    std::string collectionPath;
    std::string collectionViewPath;
    Engine::Ref<Engine::GameObject> viewTemplate;
    Engine::Ref<Engine::Transform> container;
    bool usePool = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CollectionBinding> collectionBinding;
    std::vector<std::shared_ptr<IBinding>> bindingList;
    Engine::Ref<IDataContext> dataContext;
    Engine::Ref<ViewPool> viewPool;
    int32_t viewIndex = 0;
};

} // namespace Corvane::DataBinding
