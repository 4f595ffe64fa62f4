#pragma once
// One call that the Scheduler makes for a target object: repeating every Interval seconds of game
// time, or once (Autoremove) after Interval seconds.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"

// A parameterless callback that knows which function it calls, so that two callbacks made from
// the same object and member function (or the same free function) compare equal, as the
// Scheduler's look-ups by target and callback need. Its text form is the name it was given.
class SchedulerAction {
public:
    SchedulerAction() = default;
    template <typename C>
    SchedulerAction(C* instance, void (C::*method)(), std::string name = "Action")
        : call_([instance, method] { (instance->*method)(); }), instance_(instance), name_(std::move(name))
    {
        static_assert(sizeof(method) <= sizeof(key_), "member function pointer too large");
        std::memcpy(key_, &method, sizeof(method));
        keySize_ = sizeof(method);
    }
    SchedulerAction(void (*function)(), std::string name = "Action")
        : call_(function), instance_(nullptr), name_(std::move(name))
    {
        std::memcpy(key_, &function, sizeof(function));
        keySize_ = sizeof(function);
    }

    void operator()() const
    {
        if (call_) call_();
    }
    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const SchedulerAction& o) const
    {
        return call_ && o.call_ && instance_ == o.instance_ && keySize_ == o.keySize_ &&
               std::memcmp(key_, o.key_, keySize_) == 0;
    }
    const std::string& ToString() const { return name_; }

private:
    std::function<void()> call_;
    const void* instance_ = nullptr;
    unsigned char key_[2 * sizeof(void*)] = {};
    size_t keySize_ = 0;
    std::string name_;
};

class SchedulerTask {
public:
    SchedulerTask(Engine::Ref<Engine::Object> target, SchedulerAction method, float interval)
        : SchedulerTask(std::move(target), std::move(method), interval, false)
    {
    }
    SchedulerTask(Engine::Ref<Engine::Object> target, SchedulerAction method, float interval, bool autoremove)
        : Autoremove(autoremove), Interval(interval), Method(std::move(method)), Target(std::move(target))
    {
    }

    // Interval - Elapsed, clamped to 0..Interval.
    float GetRemainingTime() const;
    // Same target object (identity, also once it is gone).
    bool HasTarget(const Engine::Ref<Engine::Object>& target) const
    {
        return Target.slot() == target.slot() && Target.generation() == target.generation();
    }

    bool Autoremove = false;
    float Elapsed = 0.0f;
    float Interval = 0.0f;
    SchedulerAction Method;
    bool Paused = false;
    Engine::Ref<Engine::Object> Target;
};
