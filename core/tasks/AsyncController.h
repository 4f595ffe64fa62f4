#pragma once
// Scene-surviving component that runs asynchronous operations (resource loads). Its operations
// are enumerators: a routine yields one to wait, one frame at a time, until it is done.
//
//   auto load = AsyncController::ResourceLoadOperation::Of<Engine::TextAsset>("Data/Levels");
//   AsyncController::Instance()->Add(load);      // the load starts in the next frame
//   co_yield load;                               // wait until it is done
//   auto text = load->GetAsset<Engine::TextAsset>();
//
// Each frame the controller calls Update() on every operation in its list and drops those that
// answer false (a load is started by its first Update and dropped at once, so operations stay in
// the list for one frame only).
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class AsyncController : public Engine::MonoBehaviour {
public:
    class BaseOperation : public Engine::IEnumerator {
    public:
        // No current value; keeps a waiting routine waiting while not done; reset does nothing.
        const Engine::YieldInstruction& Current() const override { return none_; }
        bool MoveNext() override { return !IsDone(); }
        void Reset() override {}

        virtual bool IsDone() const = 0;
        // Per-frame work; true keeps the operation in the controller's list.
        virtual bool Update() = 0;
        virtual std::string ToString() const = 0;

    private:
        Engine::YieldInstruction none_;
    };
    class ResourceLoadOperation; // core/tasks/ResourceLoadOperation.h
    class WaitAllOperation;      // core/tasks/WaitAllOperation.h
    using OperationPtr = std::shared_ptr<BaseOperation>;

    // The stored controller; creates a scene object "AsyncController" with one when there is none.
    static Engine::Ref<AsyncController> Instance();

    void Add(OperationPtr operation);
    void AddRange(const std::vector<OperationPtr>& operations);
    const std::vector<OperationPtr>& InProgress() const { return inProgressOperations; }

    // With it, "<operation> is done" goes to the engine log when an operation leaves the list.
    bool enableDebug = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<OperationPtr> inProgressOperations;
};
