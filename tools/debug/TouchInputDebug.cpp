/*
 * Collects recognised touch gestures into a short text history that views can bind to. Awake
 * registers the component as a binding source and subscribes to the touch input on the same
 * object. Each gesture goes through AddInstruction, which updates the list, rebuilds the joined
 * text and then notifies the bindings.
 */
#include "tools/debug/TouchInputDebug.h"

#include "databinding/BindUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"
#include "level/input/TouchInput.h"

ZANDREL_REFLECT(TouchInputDebug, Corvane::DataBinding::BindableComponent)
{
    setting("maxInstructionNumber", &TouchInputDebug::maxInstructionNumber);
    prop("Instructions", &TouchInputDebug::Instructions);
}

void TouchInputDebug::Awake()
{
    BindUtility::AddSource(*this, BindingName);
    auto input = GetComponent<TouchInput>();
    // Without a touch input the component stays a binding source, and AddInstruction can still be
    // called directly.
    if (!input) return;
    subscriptions += input->OnSwipe.Subscribe(
        [this](TouchInput::SwipeDirection direction) { AddInstruction(std::string(Engine::EnumName(direction))); });
    subscriptions += input->OnSingleTap.Subscribe([this] { AddInstruction("SingleTap"); });
    subscriptions += input->OnDoubleTap.Subscribe([this] { AddInstruction("DoubleTap"); });
}

void TouchInputDebug::OnDestroy()
{
    subscriptions.Clear();
    BindUtility::RemoveSource(*this);
}

void TouchInputDebug::AddInstruction(const std::string& text)
{
    if (static_cast<int64_t>(texts.size()) > maxInstructionNumber) texts.pop_front();
    texts.push_back(text);
    Engine::Debug::Log(text, this);
    std::string joined;
    // The separator goes in only once there is text, so SingleTap and DoubleTap give "SingleTap,
    // DoubleTap".
    for (const auto& t : texts) joined += (joined.empty() ? "" : ", ") + t;
    instructions = joined;
    // Notified after the assignment, so a binding that reads Instructions gets the new text.
    NotifyPropertyChanged("Instructions");
}
