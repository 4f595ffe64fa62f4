#pragma once
// Handler<Args...>: a callback that can be compared, so that it can be removed from a handler list
// by handing in an equal one (as a delegate is removed from an event).
//   - Bound to an object's member function: equal when the object and the method are the same.
//       Handler<int>(this, &Binding::OnChanged)
//   - Made from any callable: equal only to its own copies (keep the handler to remove it later).
// An empty handler is "null": lists ignore it.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Corvane::DataBinding {

namespace detail {
// One counter for every handler type, so that no two callable handlers share an identity.
inline uint64_t NextCallableId()
{
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class... Args> class Handler {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    // From a callable; a null function pointer or an empty std::function gives a null handler.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Handler> && std::is_invocable_v<F&, Args...>) Handler(F f)
    {
        if constexpr (std::is_pointer_v<F> || std::is_same_v<std::remove_cvref_t<F>, std::function<void(Args...)>>) {
            if (!f) return;
        }
        fn_ = std::make_shared<const std::function<void(Args...)>>(std::move(f));
        method_ = typeid(F);
        const uint64_t id = detail::NextCallableId();
        std::memcpy(methodBytes_.data(), &id, sizeof(id));
    }

    // An object's member function; a null object gives a null handler.
    template <class C, class R, class... P> Handler(C* target, R (C::*method)(P...)) { Bind(target, method); }
    template <class C, class R, class... P> Handler(C* target, R (C::*method)(P...) const) { Bind(target, method); }

    void operator()(Args... args) const
    {
        if (fn_) (*fn_)(args...);
    }
    explicit operator bool() const { return fn_ != nullptr; }

    bool operator==(const Handler& o) const
    {
        if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
        return target_ == o.target_ && method_ == o.method_ && methodBytes_ == o.methodBytes_;
    }
    bool operator!=(const Handler& o) const { return !(*this == o); }

    // The object a member-function handler is bound to (null for other handlers).
    const void* Target() const { return target_; }

private:
    template <class C, class M> void Bind(C* target, M method)
    {
        static_assert(sizeof(M) <= sizeof(methodBytes_), "member function pointer too large");
        if (!target || !method) return;
        fn_ = std::make_shared<const std::function<void(Args...)>>(
            [target, method](Args... args) { (target->*method)(args...); });
        target_ = static_cast<const void*>(target);
        method_ = typeid(M);
        std::memcpy(methodBytes_.data(), &method, sizeof(M));
    }

    std::shared_ptr<const std::function<void(Args...)>> fn_;
    const void* target_ = nullptr;
    std::type_index method_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
};

} // namespace Corvane::DataBinding
