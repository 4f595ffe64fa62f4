#pragma once
// IBinding: one binding that a data context binds to its source and unbinds again.
// Sources are boxed objects (Engine::Value): a model held by std::shared_ptr, or an engine
// object as a weak handle (BindingUtility::ObjectValue).
#include <string>

namespace Engine {
class Value;
}

namespace Corvane::DataBinding {

class IBinding {
public:
    virtual ~IBinding() = default;
    virtual bool IsBound() const = 0;
    virtual void Bind(const Engine::Value& source) = 0;
    virtual void Unbind() = 0;
    // Text form for log lines.
    virtual std::string ToString() const { return "IBinding"; }
};

} // namespace Corvane::DataBinding
