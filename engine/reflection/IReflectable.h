#pragma once
// The base of every object whose properties and methods are reached by name, and the two
// declaration macros that go into a reflected class's body. Light on purpose: class headers
// include this and nothing else of the reflection layer. See Reflection.h for the how-to.
#include <type_traits>

namespace Engine {

class Type;

class IReflectable {
public:
    virtual ~IReflectable() = default;
    // The exact run-time type of this object.
    virtual const Type& GetType() const = 0;
};

} // namespace Engine

// In the public part of a class deriving (directly or not) from Engine::IReflectable.
// The matching ZANDREL_REFLECT(Class, ...) goes in the class's own source file.
#define ZANDREL_OBJECT(Class)                                                                                          \
    using ZandrelSelf = Class;                                                                                         \
    static const ::Engine::Type& StaticType();                                                                         \
    const ::Engine::Type& GetType() const override                                                                     \
    {                                                                                                                  \
        return StaticType();                                                                                           \
    }

// In the public part of an interface, a plain record or any other registered class that is not
// an IReflectable itself (Type::Of<Class>() works, there is no virtual GetType).
#define ZANDREL_TYPE(Class)                                                                                            \
    using ZandrelSelf = Class;                                                                                         \
    static const ::Engine::Type& StaticType();
