#pragma once
// AnimationEventCodeActionBinder: animation events call AnimationCodeFunction(key) by name; it
// sends the message `key` (a method without arguments) to the bound scene object `target`.
#include <string>

#include "databinding/binders/BinderBase.h"

namespace Corvane::DataBinding {

class AnimationEventCodeActionBinder : public Engine::Cloneable<AnimationEventCodeActionBinder, BinderBase> {
public:
    ZANDREL_OBJECT(AnimationEventCodeActionBinder)
    std::string path;
    Engine::Ref<Engine::GameObject> target;

    Engine::Value Target() const;
    void SetTarget(const Engine::Value& value);
    void AnimationCodeFunction(std::string key);

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
