#pragma once
// Ref<T>: a non-owning, generation-checked handle to an engine object (or to an interface that an
// engine object implements). It tests false, and Get() returns nullptr, once the object has been
// destroyed: a Ref never dangles. Scenes own their objects and objects own their components;
// every other holder keeps a Ref.
//
// operator-> and operator* throw std::logic_error on an empty or dead Ref (the frame loop catches
// it per callback and logs it), instead of touching freed memory.
//
// Two Refs compare equal when they resolve to the same live object, or are both dead/empty
// (as a destroyed engine object compares equal to null).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace Engine {

class Object;

namespace detail {
// The slot table behind every Ref. Slot 0 is never used, generation 0 is never valid.
struct ObjectSlots {
    static uint32_t Acquire(Object* obj, uint32_t& generation);
    static void Release(uint32_t index);
    static Object* Resolve(uint32_t index, uint32_t generation);
    static size_t LiveCount();
};

class RefBase;
// While Instantiate copies components, Refs that point into the copied hierarchy are redirected
// to the copies (see Object.cpp).
struct CloneHooks {
    using Rebind = void (*)(RefBase*, Object*);
    static bool Active();
    // Called when a Ref is copied during a clone: returns the replacement object, if any, or
    // registers the Ref to be redirected once its target has been copied.
    static Object* OnCopy(RefBase* self, Object* target, Rebind rebind);
    static void OnDestroyRef(RefBase* self);
};

class RefBase {
public:
    Object* object() const { return ObjectSlots::Resolve(index_, gen_); }
    uint32_t slot() const { return index_; }
    uint32_t generation() const { return gen_; }

protected:
    RefBase() = default;
    ~RefBase()
    {
        if (CloneHooks::Active()) CloneHooks::OnDestroyRef(this);
    }
    void Bind(const Object* obj);
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};
} // namespace detail

[[noreturn]] void ThrowDeadRef();

template <typename T> class Ref : public detail::RefBase {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a raw pointer to an engine object, or to an interface implemented by one.
    Ref(T* p) { Assign(p); }
    Ref(const Ref& o) : RefBase() { CopyFrom(o.ptr_, o); }
    Ref(Ref&& o) noexcept : RefBase() { CopyFrom(o.ptr_, o); }
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& o) : RefBase()
    {
        CopyFrom(static_cast<T*>(o.GetUnchecked()), o);
    }
    Ref& operator=(const Ref& o)
    {
        if (this != &o) CopyFrom(o.ptr_, o);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o) CopyFrom(o.ptr_, o);
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        index_ = gen_ = 0;
        ptr_ = nullptr;
        return *this;
    }
    ~Ref() = default;

    // The object, or nullptr once it was destroyed.
    T* Get() const { return object() ? ptr_ : nullptr; }
    T* operator->() const
    {
        T* p = Get();
        if (!p) ThrowDeadRef();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    template <typename U> Ref<U> As() const
    {
        T* p = Get();
        if (!p) return {};
        return Ref<U>(dynamic_cast<U*>(p));
    }

    template <typename U> bool operator==(const Ref<U>& o) const { return object() == o.object(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // The stored pointer without the liveness check (internal).
    T* GetUnchecked() const { return ptr_; }

private:
    template <typename U> friend class Ref;

    static Object* ToObject(T* p)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
        else
            return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    }
    static T* FromObject(Object* o)
    {
        if (!o) return nullptr;
        return dynamic_cast<T*>(o);
    }
    static void RebindTo(detail::RefBase* self, Object* obj)
    {
        auto* r = static_cast<Ref*>(self);
        r->Bind(obj);
        r->ptr_ = FromObject(obj);
        if (!r->ptr_) r->index_ = r->gen_ = 0;
    }
    void Assign(T* p)
    {
        ptr_ = p;
        Object* o = p ? ToObject(p) : nullptr;
        Bind(o);
        if (!o) ptr_ = nullptr;
    }
    void CopyFrom(T* p, const detail::RefBase& o)
    {
        index_ = o.slot();
        gen_ = o.generation();
        ptr_ = p;
        if (detail::CloneHooks::Active() && index_ != 0) {
            Object* target = o.object();
            if (target) {
                if (Object* repl = detail::CloneHooks::OnCopy(this, target, &Ref::RebindTo)) RebindTo(this, repl);
            }
        }
    }

    T* ptr_ = nullptr;
};

template <typename T> Ref(T*) -> Ref<T>;

} // namespace Engine
