#pragma once
// CustomizedBinder and TransformCustomizedBinder: one OneWay binding per config, in array order,
// from the config's `path` to the property `targetPath` of `target` (any engine object, or a
// transform), through the converter named `converterName`. No target: "target is null".
#include <string>
#include <vector>

#include "databinding/binders/BinderBase.h"
#include "engine/Transform.h"

namespace Corvane::DataBinding {

template <class T> class ConfigBinder : public BinderBase {
public:
    struct Config {
        std::string path;
        std::string targetPath;
        std::string converterName;
    };
    ConfigBinder() = default;
    ConfigBinder(const ConfigBinder& other) : BinderBase(other), target(other.target), configs(other.configs) {}

    Engine::Ref<T> target;
    std::vector<Config> configs;

protected:
    bool FindWidgets() override { return RequireTarget(static_cast<bool>(target)); }
    void CreateBindings() override;
};

class CustomizedBinder : public Engine::Cloneable<CustomizedBinder, ConfigBinder<Engine::Object>> {
public:
    ZANDREL_OBJECT(CustomizedBinder)
};

class TransformCustomizedBinder : public Engine::Cloneable<TransformCustomizedBinder, ConfigBinder<Engine::Transform>> {
public:
    ZANDREL_OBJECT(TransformCustomizedBinder)
};

extern template class ConfigBinder<Engine::Object>;
extern template class ConfigBinder<Engine::Transform>;

} // namespace Corvane::DataBinding
