#pragma once
// ObjectWrapper: an object carried together with its type name, so that a reader that does not know
// the type in advance can rebuild it. Only types registered in an AllowedTypeRegistry can travel this
// way; the reader resolves the name through the registry alone, and an unknown name is an error.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Corvane {

class AllowedTypeRegistry;

class ObjectWrapper {
public:
    ObjectWrapper() = default;
    // obj points at an object of exactly `type` (its most derived part).
    ObjectWrapper(std::shared_ptr<void> obj, std::type_index type) : obj(std::move(obj)), type_(type) {}
    template <class T>
    requires(!std::is_void_v<T>) explicit ObjectWrapper(std::shared_ptr<T> value)
    {
        if (!value) return;
        if constexpr (std::is_polymorphic_v<T>) {
            type_ = std::type_index(typeid(*value));
            void* mostDerived = dynamic_cast<void*>(const_cast<std::remove_const_t<T>*>(value.get()));
            obj = std::shared_ptr<void>(value, mostDerived);
        } else {
            type_ = std::type_index(typeid(T));
            obj = std::shared_ptr<void>(value, const_cast<std::remove_const_t<T>*>(value.get()));
        }
    }

    // The exact type of the wrapped object; nullopt when there is none.
    const std::optional<std::type_index>& Type() const { return type_; }
    // The object as T when it is exactly a T, else null.
    template <class T> std::shared_ptr<T> Get() const
    {
        if (!obj || !type_ || *type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(obj);
    }

    // "[object={0}, type={1}]": the object's text (its registered type name, as an object without
    // a text of its own shows) and the short name of its type, or "Null" when there is no object.
    std::string ToString(const AllowedTypeRegistry* registry = nullptr) const;

    std::shared_ptr<void> obj;

private:
    std::optional<std::type_index> type_;
};

} // namespace Corvane
