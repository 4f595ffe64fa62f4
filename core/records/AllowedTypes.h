#pragma once
// An explicit registry of the types that may be named in data ("$type" members of JSON written with
// type names, type names carried on the wire). A name is honoured only when it is registered here AND
// the registered type was declared allowed for the place that reads it (its declared base). An
// unknown or disallowed name is an error; nothing is ever looked up across the program by name.
//
// Registering (usually next to the type, at namespace scope in a source file):
//
//     CORVANE_ALLOWED_TYPE(Circle, "Corvane.Circle", Shape);          // may stand where a Shape is declared
//     CORVANE_ALLOWED_TYPE(Note, "Corvane.Zandrel.Note");             // only as itself
//
//   or at run time: AllowedTypeRegistry::Instance().Register<Circle, Shape, IDrawable>("Corvane.Circle");
//
// A type is always allowed as itself; each further template argument is a declared type (base class
// or interface) it may stand in for. T must be default-constructible and have nlohmann JSON hooks
// (to_json/from_json).
//
// Using it:
//   - JSON with type names (JsonExtension::ToJsonWithTypeName, FromJsonWithTypeName, Clone) resolves
//     "$type" through Resolve(name, typeid(Declared)).
//   - Untyped carriers (an object wrapper on the message buffer): write AllowedType::Name() of
//     FindByType(typeid(obj)) and AllowedType::ToJson(j, ptr); read back with FindByWireName(text),
//     then AllowedType::FromJson(j) (a new instance of the registered type) or, for a fixed declared
//     base, Resolve(name, typeid(Base)) and As(typeid(Base))->create/fromJson. A carrier that may hold
//     "any registered type" can use a tag type of its own as the declared base.
//
// Registration happens at start-up; lookups may come from any thread.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Corvane {

// Readable C++ name of a type (for error texts).
std::string DemangledTypeName(std::type_index type);

class AllowedType {
public:
    // The registered type seen as one declared type it may stand in for.
    struct AsBase {
        std::type_index base;
        // A new default instance; the pointer points at its `base` part.
        std::function<std::shared_ptr<void>()> create;
        // JSON of the whole object behind a pointer to its `base` part.
        std::function<void(nlohmann::json&, const void*)> toJson;
        // Reads JSON into the object behind a pointer to its `base` part.
        std::function<void(const nlohmann::json&, void*)> fromJson;
    };

    AllowedType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const std::vector<AsBase>& Bases() const { return bases_; }

    // The view as `declared`, or null when the type is not allowed there.
    const AsBase* As(std::type_index declared) const;
    bool IsAllowedAs(std::type_index declared) const { return As(declared) != nullptr; }

    // The type as itself: a new instance, its JSON, a new instance read from JSON.
    std::shared_ptr<void> Create() const { return bases_.front().create(); }
    void ToJson(nlohmann::json& j, const void* obj) const { bases_.front().toJson(j, obj); }
    std::shared_ptr<void> FromJson(const nlohmann::json& j) const;

    void AddBase(AsBase view) { bases_.push_back(std::move(view)); }

private:
    std::string name_;
    std::type_index type_;
    std::vector<AsBase> bases_; // [0] is the type itself
};

class AllowedTypeRegistry {
public:
    AllowedTypeRegistry() = default;
    AllowedTypeRegistry(const AllowedTypeRegistry&) = delete;
    AllowedTypeRegistry& operator=(const AllowedTypeRegistry&) = delete;

    // The program's registry (what JSON with type names uses unless told otherwise).
    static AllowedTypeRegistry& Instance();

    // Registers T under name, allowed as itself and as each of Bases. Registering one name for two
    // types, or one type under two names, throws std::logic_error. Registering the same pair again
    // returns the existing entry.
    template <class T, class... Bases> const AllowedType& Register(std::string name);

    const AllowedType* FindByName(std::string_view name) const;
    // "Name" or "Name, Module": the part before the first comma is the name.
    const AllowedType* FindByWireName(std::string_view text) const;
    const AllowedType* FindByType(std::type_index type) const;
    template <class T> const AllowedType* Find() const { return FindByType(typeid(T)); }

    // The entry named `name` that is allowed where `declared` is declared. Throws std::invalid_argument
    // "Type name '<name>' is not registered" or "Type '<name>' is not allowed for <declared>".
    const AllowedType& Resolve(std::string_view name, std::type_index declared) const;

    // A new instance of the type named `name`, as Base (same checks as Resolve).
    template <class Base> std::shared_ptr<Base> Create(std::string_view name) const
    {
        const AllowedType& t = Resolve(name, typeid(Base));
        return std::static_pointer_cast<Base>(t.As(typeid(Base))->create());
    }

    size_t Count() const;

private:
    const AllowedType& Add(std::unique_ptr<AllowedType> entry);

    mutable std::shared_mutex mutex_;
    std::vector<std::unique_ptr<AllowedType>> entries_;
    std::unordered_map<std::string, const AllowedType*> byName_;
    std::unordered_map<std::type_index, const AllowedType*> byType_;
};

namespace detail {

template <class Base, class T> Base* UpcastTo(T* p)
{
    return static_cast<Base*>(p);
}

template <class T, class Base> const T* DowncastFrom(const void* basePtr)
{
    const Base* b = static_cast<const Base*>(basePtr);
    if constexpr (std::is_same_v<T, Base>)
        return b;
    else if constexpr (std::is_polymorphic_v<Base>)
        return dynamic_cast<const T*>(b);
    else
        return static_cast<const T*>(b);
}

template <class T, class Base> AllowedType::AsBase MakeAsBase()
{
    static_assert(std::is_same_v<T, Base> || std::is_base_of_v<Base, T>, "a declared type must be a base of T");
    AllowedType::AsBase view{typeid(Base), {}, {}, {}};
    view.create = [] {
        auto obj = std::make_shared<T>();
        Base* asBase = UpcastTo<Base>(obj.get());
        return std::shared_ptr<void>(obj, static_cast<void*>(asBase));
    };
    view.toJson = [](nlohmann::json& j, const void* basePtr) { j = *DowncastFrom<T, Base>(basePtr); };
    view.fromJson = [](const nlohmann::json& j, void* basePtr) {
        j.get_to(*const_cast<T*>(DowncastFrom<T, Base>(basePtr)));
    };
    return view;
}

} // namespace detail

template <class T, class... Bases> const AllowedType& AllowedTypeRegistry::Register(std::string name)
{
    static_assert(std::is_default_constructible_v<T>, "an allowed type must be default-constructible");
    auto entry = std::make_unique<AllowedType>(std::move(name), std::type_index(typeid(T)));
    entry->AddBase(detail::MakeAsBase<T, T>());
    (entry->AddBase(detail::MakeAsBase<T, Bases>()), ...);
    return Add(std::move(entry));
}

} // namespace Corvane

#define CORVANE_DETAIL_CAT2(a, b) a##b
#define CORVANE_DETAIL_CAT(a, b) CORVANE_DETAIL_CAT2(a, b)
// Registers a type in the program's registry at start-up (use in one source file).
#define CORVANE_ALLOWED_TYPE(Type, Name, ...)                                                                          \
    [[maybe_unused]] static const ::Corvane::AllowedType& CORVANE_DETAIL_CAT(corvaneAllowedType_, __LINE__) =          \
        ::Corvane::AllowedTypeRegistry::Instance().Register<Type __VA_OPT__(, ) __VA_ARGS__>(Name)
