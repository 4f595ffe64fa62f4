#pragma once
// Internal to the prefab reader and writer (engine/PrefabJson.cpp, engine/PrefabValues.cpp): the
// JSON form of one reflected value. Not for other code.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Object;
class PropertyInfo;
class Type;
class Value;

namespace detail {

using PrefabJsonValue = nlohmann::ordered_json;

// Bad data at a JSON pointer of the file being read.
class PrefabDataError : public std::runtime_error {
public:
    PrefabDataError(std::string pointer, const std::string& what)
        : std::runtime_error(what), pointer(std::move(pointer))
    {
    }
    std::string pointer;
};

// "/a~1b" for the member "a/b" of the root.
std::string JsonPointerPart(const std::string& member);

struct PrefabValueReader {
    // A Ref's JSON (a path text or a {"prefab"} object) to the boxed object it names; throws
    // PrefabDataError when it leads nowhere or to an object that is not of the declared type.
    std::function<Value(const PrefabJsonValue& json, const Type& declared, const std::string& pointer)> readRef;
};

struct PrefabValueWriter {
    // The JSON of a Ref to obj; throws std::invalid_argument when obj cannot be named.
    std::function<PrefabJsonValue(const Object& obj)> writeRef;
};

// The value of a JSON form for the type; `current` is the value now held (a struct's form changes
// only the fields it names). Throws PrefabDataError.
Value ReadPrefabValue(const PrefabJsonValue& json, const Type& type, const Value& current,
                      const PrefabValueReader& reader, const std::string& pointer);
// The JSON form of a value of the type. Throws std::invalid_argument.
PrefabJsonValue WritePrefabValue(const Value& value, const Type& type, const PrefabValueWriter& writer);
bool PrefabValueHasForm(const Type& type);
// Whether a property of the type holds an engine object (its form is a Ref).
bool PrefabIsRefType(const Type& type);
// The members of value that differ from base, for objects (recursively); value itself otherwise.
PrefabJsonValue PrefabPrune(const PrefabJsonValue& value, const PrefabJsonValue& base);
// A float written as the shortest decimal that reads back as the same float (non-finite as
// "Infinity", "-Infinity", "NaN").
PrefabJsonValue PrefabFloat(float v);
// Reads a float form; throws PrefabDataError.
float PrefabReadFloat(const PrefabJsonValue& json, const std::string& pointer);
// The saved properties of a type in the order they are set: base types first, each in the order
// of its table (a property hidden by a derived type's property of the same name is left out).
std::vector<const PropertyInfo*> PrefabPropertyOrder(const Type& type);
// A rotation as Euler angles: the shortest decimals that give back exactly the same rotation; when
// no Euler text does, its four components [x, y, z, w].
PrefabJsonValue WritePrefabRotation(Quaternion q);
// A rect transform's anchored position (x, y, and z when the local z is not 0): the shortest
// decimals that give back exactly the same local position from the anchor reference point.
PrefabJsonValue WritePrefabAnchoredPosition(Vector2 anchored, Vector2 reference, Vector3 local);

} // namespace detail
} // namespace Engine
