#pragma once
// DataContext: the scene component that holds a view's bindings and binds them to its source.
//
//   Setting a source binds every binding to it, in list order (a source already set is unbound
//   first, also when it is the same object); clearing it (null) unbinds them. A binding added
//   while a source is set is bound at once; one removed is unbound at once. A binding that
//   fails to bind is logged and the others go on. Copies (Instantiate) start empty and unbound.
//
//   Engine::Ref<DataContext> dc = root->AddComponent<DataContext>();
//   dc->AddBinding(binding);
//   dc->SetSource(Engine::Value(itemModel));   // item model held by std::shared_ptr
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "databinding/IDataContext.h"
#include "engine/MonoBehaviour.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding {

class DataContext : public Engine::Cloneable<DataContext, Engine::MonoBehaviour>, public IDataContext {
public:
    ZANDREL_OBJECT(DataContext)
    DataContext() = default;
    DataContext(const DataContext& other) : Engine::Cloneable<DataContext, Engine::MonoBehaviour>(other) {}

    Engine::Value Source() const override { return source; }
    void SetSource(const Engine::Value& value) override;
    bool IsBound() const override { return !source.IsNull(); }
    const std::vector<std::shared_ptr<IBinding>>& BindingList() const override { return bindingList; }
    void AddBinding(const std::shared_ptr<IBinding>& binding) override;
    void AddBinding(std::span<const std::shared_ptr<IBinding>> bindings) override;
    void RemoveBinding(const std::shared_ptr<IBinding>& binding) override;
    void RemoveBinding(std::span<const std::shared_ptr<IBinding>> bindings) override;

    // "DataContext (XXXXXXXX)" with the instance id.
    std::string ToString() const override;

private:
    // Also true for an engine object that was destroyed while set (its bindings still let go).
    bool HasSource() const { return source.GetKind() != Engine::Value::Kind::Null; }
    void BindSource(const Engine::Value& value);
    void UnbindSource();
    void BindOne(IBinding& binding);
    void UnbindOne(IBinding& binding);

    Engine::Value source;
    std::vector<std::shared_ptr<IBinding>> bindingList;
};

} // namespace Corvane::DataBinding
