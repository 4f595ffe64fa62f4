#pragma once
// CustomDataContextBinder: the DataContext on its own object takes its source from `path` of the
// parent's data context (a nested panel showing its screen's selected entry). With `unregister`
// the nested context lets go of its source while the panel is hidden and takes the newest value
// when it is shown again.
#include <string>

#include "databinding/DataContext.h"
#include "databinding/binders/BinderBase.h"
#include "engine/reflection/Value.h"

namespace Corvane::Mirovet {

class CustomDataContextBinder : public Engine::Cloneable<CustomDataContextBinder, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(CustomDataContextBinder)
    CustomDataContextBinder() = default;
    CustomDataContextBinder(const CustomDataContextBinder& other);

    const Engine::Value& Source() const { return context; }
    void SetSource(const Engine::Value& value);

    // Settings.
    std::string path;
    bool unregister = false;

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
    void RegisterBindings() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Corvane::DataBinding::DataContext> sourceContext;
    Engine::Value context;
};

} // namespace Corvane::Mirovet
