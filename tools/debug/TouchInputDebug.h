/*
 * Keeps gesture names in a queue and a joined copy of them for bindings, fed by subscriptions that
 * last from Awake to OnDestroy.
 */
#pragma once
// Log of the gestures the touch input on this object recognises, as a bindable text.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"

#include <deque>
#include <string>

class TouchInputDebug : public Engine::Cloneable<TouchInputDebug, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(TouchInputDebug)
    static constexpr const char* BindingName = "TouchInputDebug";

    TouchInputDebug() = default;
    TouchInputDebug(const TouchInputDebug&) = delete;

    int32_t maxInstructionNumber = 8;

    const std::string& Instructions() const { return instructions; }
    size_t Count() const { return texts.size(); }
    void AddInstruction(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::deque<std::string> texts;
    // The joined form of texts, rebuilt by AddInstruction, so Instructions can return a reference.
    std::string instructions;
    // The handlers capture this, so they must be dropped before the component goes.
    Engine::SubscriptionSet subscriptions;
};
