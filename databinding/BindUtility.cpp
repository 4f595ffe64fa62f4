/*
 * Forwards to the shared BindingManager after dropping calls that have nothing to do. The
 * Engine::Object overloads wrap the object in a value and go through the Engine::Value ones, which
 * hold the checks.
 */
#include "databinding/BindUtility.h"

#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "engine/reflection/Value.h"

using Corvane::DataBinding::BindingManager;
using Corvane::DataBinding::BindingUtility;

void BindUtility::AddSource(const Engine::Value& source, std::string_view name)
{
    if (source.IsNull()) return;
    BindingManager& manager = BindingManager::Instance();
    // Replacing a source takes a RemoveSource first, as the one already registered stays.
    if (!manager.GetSource(name).IsNull()) return;
    manager.AddSource(source, name);
}

void BindUtility::AddSource(const Engine::Object& source, std::string_view name)
{
    AddSource(BindingUtility::ObjectValue(source), name);
}

void BindUtility::RemoveSource(const Engine::Value& source)
{
    if (source.IsNull()) return;
    BindingManager::Instance().RemoveSource(source);
}

void BindUtility::RemoveSource(const Engine::Object& source)
{
    RemoveSource(BindingUtility::ObjectValue(source));
}
