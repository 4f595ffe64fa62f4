#pragma once
// Scene component that calls methods per target object every frame: repeating at an interval of
// game time, or once after a delay. Changes made during a frame's calls take effect in the next
// frame: new tasks wait in a list that the next frame adds, removed tasks in one that it removes.
// A task whose target is gone stays but is skipped. A callback that throws is logged and the
// other tasks still run.
#include <memory>
#include <vector>

#include "core/tasks/SchedulerTask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class Scheduler : public Engine::MonoBehaviour {
public:
    using TaskPtr = std::shared_ptr<SchedulerTask>;
    using Target = Engine::Ref<Engine::Object>;

    // Set when the component is created, cleared when it is disabled; otherwise the first one in
    // the loaded scenes; logs "Can not find Scheduler instance" and returns an empty Ref when none.
    static Engine::Ref<Scheduler> Instance();

    // A one-shot call after delay seconds.
    TaskPtr CallMethodWithDelay(Target target, SchedulerAction selector, float delay);
    // A repeating call every frame / every pInterval seconds. When the target already has this
    // callback scheduled, its interval is changed and its count restarted instead.
    void ScheduleMethod(Target target, SchedulerAction selector);
    void ScheduleMethod(Target target, SchedulerAction selector, float pInterval);
    void PauseMethod(const Target& target, const SchedulerAction& selector);
    void UnpauseMethod(const Target& target, const SchedulerAction& selector);
    void PauseAllMethodForTarget(const Target& target);
    void UnpauseAllMethodForTarget(const Target& target);
    void UnscheduleMethod(const Target& target, const SchedulerAction& selector);
    void UnscheduleAllMethodForTarget(const Target& target);
    void UnscheduleTask(TaskPtr unTask);

    // The running tasks, and the tasks waiting to be added or removed at the next frame.
    const std::vector<TaskPtr>& Running() const { return mSchedulers; }
    const std::vector<TaskPtr>& Added() const { return addList; }
    const std::vector<TaskPtr>& Removed() const { return removeList; }

    // One frame of the scheduler with deltaTime seconds (Update passes the scaled frame time).
    void Tick(float deltaTime);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    template <typename F> void ForEachTask(F&& f);

    std::vector<TaskPtr> addList;
    std::vector<TaskPtr> mSchedulers;
    std::vector<TaskPtr> removeList;
};
