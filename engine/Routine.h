#pragma once
// Routines: functions that run across frames.
//
//   Engine::Routine Blink(Ref<GameObject> go) {
//       for (int i = 0; i < 3; ++i) {
//           go->SetActive(!go->activeSelf());
//           co_yield Engine::WaitForSeconds(0.5f);     // game time
//       }
//       co_yield nullptr;                              // one frame
//       co_yield Engine::WaitUntil([&] { return ready; });
//       co_yield OtherRoutine();                       // runs nested until done
//   }
//   behaviour.StartCoroutine(Blink(go));
//
// A routine is an IEnumerator: MoveNext() runs it to its next yield, Current() is what it
// yielded. What can be yielded (YieldInstruction):
//   nothing / nullptr            resume next frame (routine phase, after Update)
//   WaitForSeconds(s)            resume once game time has advanced s (stands still at timeScale 0)
//   WaitForSecondsRealtime(s)    resume once real time has advanced s
//   WaitForEndOfFrame            resume in this frame's end-of-frame phase (next frame's when
//                                yielded from that phase)
//   WaitForFixedUpdate           resume after the next fixed step
//   any IEnumerator              run nested: its first step runs at once, then it is stepped
//                                once per frame (honouring what it yields) until MoveNext returns
//                                false, and the outer routine continues in that same step.
//                                WaitUntil / WaitWhile / CustomYieldInstruction are such enumerators.
//   a Coroutine handle           wait until that routine has finished
// Rules: StartCoroutine runs the first step inside the call. A routine ends when it returns, when
// stopped, when its owner is destroyed or its game object deactivated. An exception thrown by a
// routine is logged (with the owner as context) and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

class IEnumerator;
class Object;
struct RoutineRecord;

struct WaitForSeconds {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

using YieldInstruction = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                                      WaitForFixedUpdate, std::shared_ptr<IEnumerator>>;

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual const YieldInstruction& Current() const = 0;
    // Advances to the next element; false when finished.
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
};

// An enumerator that keeps the routine waiting (one frame at a time) while keepWaiting() is true.
class CustomYieldInstruction : public IEnumerator {
public:
    virtual bool keepWaiting() = 0;
    const YieldInstruction& Current() const override { return none_; }
    bool MoveNext() override { return keepWaiting(); }
    void Reset() override {}

private:
    YieldInstruction none_;
};

// Waits until the predicate is true (checked at once, then once per frame).
class WaitUntil final : public CustomYieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool keepWaiting() override { return predicate_ && !predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Waits while the predicate is true.
class WaitWhile final : public CustomYieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool keepWaiting() override { return predicate_ && predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Handle of a started routine (StartCoroutine); empty when it could not start.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineRecord> r) : record_(std::move(r)) {}
    // Still running (not finished, stopped or ended with its owner).
    bool IsRunning() const;
    bool IsValid() const { return !record_.expired(); }
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineRecord>& record() const { return record_; }

private:
    std::weak_ptr<RoutineRecord> record_;
};

// The C++20 coroutine type. Move-only; destroying it destroys the coroutine frame.
class Routine final : public IEnumerator {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t)
        {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(YieldInstruction y)
        {
            current = std::move(y);
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) { return yield_value(YieldInstruction(w)); }
        std::suspend_always yield_value(WaitForSecondsRealtime w) { return yield_value(YieldInstruction(w)); }
        std::suspend_always yield_value(WaitForEndOfFrame w) { return yield_value(YieldInstruction(w)); }
        std::suspend_always yield_value(WaitForFixedUpdate w) { return yield_value(YieldInstruction(w)); }
        template <typename E>
        requires std::derived_from<E, IEnumerator> std::suspend_always yield_value(std::shared_ptr<E> e)
        {
            current = std::shared_ptr<IEnumerator>(std::move(e));
            return {};
        }
        // An enumerator by value (a nested Routine, WaitUntil, ...): it is moved into the wait.
        template <typename E>
        requires(std::derived_from<std::decay_t<E>, IEnumerator> && !std::is_lvalue_reference_v<E>) std::suspend_always
            yield_value(E&& e)
        {
            current = std::shared_ptr<IEnumerator>(std::make_shared<std::decay_t<E>>(std::move(e)));
            return {};
        }
        std::suspend_always yield_value(const Coroutine& c);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override
    {
        if (handle_) handle_.destroy();
    }

    const YieldInstruction& Current() const override;
    // Runs to the next yield. Rethrows what the routine threw (the routine is then finished).
    bool MoveNext() override;
    // Not supported: throws std::logic_error("Routine can not be reset").
    void Reset() override;
    bool done() const { return !handle_ || handle_.done(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Routines without an owning behaviour (services), and the engine side of the scheduler.
class Routines {
public:
    // Starts a routine; its first step runs inside the call. With an owner, the routine ends when
    // the owner is destroyed (and, for a component, when its game object is deactivated).
    static Coroutine Start(std::shared_ptr<IEnumerator> routine, const Object* owner = nullptr);
    static Coroutine Start(Routine routine, const Object* owner = nullptr)
    {
        return Start(std::make_shared<Routine>(std::move(routine)), owner);
    }
    static void Stop(const Coroutine& c);
    // Stops every routine whose owner is this object.
    static void StopAll(const Object* owner);
    static size_t RunningCount();

    // Engine loop: resume the routines whose wait is over in that phase.
    enum class Phase { Update, EndOfFrame, FixedUpdate };
    static void RunPhase(Phase phase);
    // Drops every routine (engine reset).
    static void Clear();
};

} // namespace Engine
