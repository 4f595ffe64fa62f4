#pragma once
// Event<Args...>: a multicast callback list.
//  - Subscribe returns a Subscription; releasing (destroying or Reset) it unsubscribes, so a
//    dead subscriber is never called. Detach() keeps the handler for the event's lifetime.
//  - Raise walks the listeners present when it began: handlers may subscribe or unsubscribe while
//    it runs; a handler removed during a raise is not called afterwards, one added during a raise
//    waits for the next. A raise allocates nothing.
//  - The event may be destroyed before its subscriptions; they then do nothing.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct EventSlotBase {
    bool alive = true;
    virtual ~EventSlotBase() = default;
};
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(EventSlotBase* slot) = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::weak_ptr<detail::EventSlotBase> slot)
        : state_(std::move(state)), slot_(std::move(slot))
    {
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), slot_(std::move(o.slot_)) {}
    Subscription& operator=(Subscription&& o) noexcept
    {
        if (this != &o) {
            Reset();
            state_ = std::move(o.state_);
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Unsubscribes now.
    void Reset()
    {
        auto slot = slot_.lock();
        auto state = state_.lock();
        if (slot && state) state->Remove(slot.get());
        slot_.reset();
        state_.reset();
    }
    // Leaves the handler subscribed for as long as the event lives.
    void Detach()
    {
        slot_.reset();
        state_.reset();
    }
    bool Active() const
    {
        auto slot = slot_.lock();
        return slot && slot->alive && !state_.expired();
    }
    explicit operator bool() const { return Active(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::weak_ptr<detail::EventSlotBase> slot_;
};

// A bag of subscriptions released together (a component's OnDisable/OnDestroy, say).
class SubscriptionSet {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionSet& operator+=(Subscription s)
    {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    size_t Size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        state_->slots.push_back(slot);
        return Subscription(state_, slot);
    }

    // Raises the event; no-op when nobody listens. It walks the listeners present when it began, by
    // position: a listener added meanwhile goes to the end of the list and waits for the next raise,
    // and one removed meanwhile stays in the list, dead, until the outermost raise is over. So a
    // raise allocates nothing, and a handler's function lives until its call has returned.
    void Raise(Args... args) const
    {
        if (state_->slots.empty()) return;
        const std::shared_ptr<State> keep = state_; // the event may go away inside a handler
        State& state = *keep;
        ++state.raising;
        struct Done {
            State& state;
            ~Done()
            {
                if (--state.raising == 0 && state.removedWhileRaising) state.EraseDead();
            }
        } done{state};
        const size_t count = state.slots.size();
        for (size_t i = 0; i < count && i < state.slots.size(); ++i) {
            Slot* slot = state.slots[i].get();
            if (slot->alive) slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    size_t SubscriberCount() const
    {
        size_t n = 0;
        for (const auto& s : state_->slots) n += s->alive ? 1 : 0;
        return n;
    }
    void Clear()
    {
        for (auto& s : state_->slots) s->alive = false;
        if (state_->raising > 0)
            state_->removedWhileRaising = true;
        else
            state_->slots.clear();
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;
    };
    struct State : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        int raising = 0; // raises under way (a handler may raise again)
        bool removedWhileRaising = false;
        void Remove(detail::EventSlotBase* slot) override
        {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->get() == slot) {
                    (*it)->alive = false;
                    if (raising > 0)
                        removedWhileRaising = true;
                    else
                        slots.erase(it);
                    return;
                }
            }
        }
        void EraseDead()
        {
            removedWhileRaising = false;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace Engine
