#pragma once
// IDataContext: the owner of a view's bindings and of the one source they are bound to.
// Implemented by scene components (DataContext); held elsewhere as Engine::Ref<IDataContext>.
#include <memory>
#include <span>
#include <vector>

namespace Engine {
class Value;
}

namespace Corvane::DataBinding {

class IBinding;

class IDataContext {
public:
    virtual ~IDataContext() = default;
    virtual Engine::Value Source() const = 0;
    // A non-null source binds every binding to it; null unbinds them.
    virtual void SetSource(const Engine::Value& source) = 0;
    virtual bool IsBound() const = 0;
    virtual const std::vector<std::shared_ptr<IBinding>>& BindingList() const = 0;
    virtual void AddBinding(const std::shared_ptr<IBinding>& binding) = 0;
    virtual void AddBinding(std::span<const std::shared_ptr<IBinding>> bindings) = 0;
    virtual void RemoveBinding(const std::shared_ptr<IBinding>& binding) = 0;
    virtual void RemoveBinding(std::span<const std::shared_ptr<IBinding>> bindings) = 0;
};

} // namespace Corvane::DataBinding
