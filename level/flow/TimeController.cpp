/*
 * Holds a list of named factors and writes their product to the engine's time scale. Setting or
 * removing a factor edits the list and then recomputes the whole product, so callers can add and
 * drop their factors in any order. Awake and OnDisable register and clear the component in the
 * scene-instance slot that GetInstance reads.
 */
#include "level/flow/TimeController.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"

#include <algorithm>

ZANDREL_REFLECT(TimeController, Engine::MonoBehaviour)
{
    prop("TimeScale", &TimeController::TimeScale);
    method("SetTimeScale", &TimeController::SetTimeScale);
    method("RemoveTimeScale", &TimeController::RemoveTimeScale);
}

Engine::Ref<TimeController> TimeController::GetInstance()
{
    return Engine::SceneInstance<TimeController>::Get({.name = "TimeController"});
}

void TimeController::Awake()
{
    Engine::SceneInstance<TimeController>::Register(this);
}

void TimeController::OnDisable()
{
    Engine::SceneInstance<TimeController>::Unregister(this);
}

void TimeController::SetTimeScale(const std::string& name, float scaleFactor)
{
    // A name has one entry at most: setting it again replaces its factor instead of multiplying a
    // second one in.
    auto it = std::find_if(timeScaleDictionary.begin(), timeScaleDictionary.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == timeScaleDictionary.end())
        timeScaleDictionary.emplace_back(name, scaleFactor);
    else
        it->second = scaleFactor;
    UpdateTimeScale();
}

void TimeController::RemoveTimeScale(const std::string& name)
{
    auto it = std::find_if(timeScaleDictionary.begin(), timeScaleDictionary.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == timeScaleDictionary.end()) {
        Engine::Debug::LogWarning("Unknown time scale name: " + name);
        return;
    }
    timeScaleDictionary.erase(it);
    UpdateTimeScale();
}

void TimeController::UpdateTimeScale()
{
    timeScale = 1.0f;
    // The product is rebuilt from 1 because a factor of 0 could not be divided out again: with 0
    // and 0.5 stored the scale is 0, and removing the 0 gives 0.5.
    for (const auto& [name, factor] : timeScaleDictionary) timeScale *= factor;
    Engine::Time::SetTimeScale(timeScale);
    if (enableDebug) Engine::Debug::Log("TimeScale changed: " + Engine::Format::Number(timeScale), this);
}
