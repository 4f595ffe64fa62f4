/*
 * Keeps one shared controller and polls its list of operations once per frame. Awake registers the
 * component as the shared instance, OnDisable withdraws it, and Instance creates one on demand.
 */
#include "core/tasks/AsyncController.h"

#include <exception>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace {
Engine::Ref<AsyncController>& StoredInstance()
{
    static Engine::Ref<AsyncController> instance;
    return instance;
}
} // namespace

Engine::Ref<AsyncController> AsyncController::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    auto go = Engine::GameObject::Create("AsyncController");
    stored = go->AddComponent<AsyncController>();
    return stored;
}

void AsyncController::Awake()
{
    StoredInstance() = Engine::Ref<AsyncController>(this);
    inProgressOperations.clear();
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void AsyncController::OnDisable()
{
    auto& stored = StoredInstance();
    // Only the registered controller clears the slot, so disabling an older one does not drop its
    // successor.
    if (stored.Get() == this) stored = nullptr;
}

void AsyncController::Add(OperationPtr operation)
{
    if (operation) inProgressOperations.push_back(std::move(operation));
}

void AsyncController::AddRange(const std::vector<OperationPtr>& operations)
{
    for (const auto& operation : operations) Add(operation);
}

void AsyncController::Update()
{
    // Indexing stays valid when an operation's Update adds others and the vector reallocates;
    // those additions are reached in this same pass.
    for (size_t i = 0; i < inProgressOperations.size();) {
        // This copy keeps the operation alive after the erase, for the log line.
        OperationPtr operation = inProgressOperations[i];
        bool keep = false;
        try {
            keep = operation->Update();
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e, this); // a failing operation leaves the list
        }
        if (keep) {
            ++i;
            continue;
        }
        // The next operation moves into slot i, so i is not advanced.
        inProgressOperations.erase(inProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
        if (enableDebug) Engine::Debug::Log(fmt::format("{} is done", operation->ToString()), this);
    }
}
