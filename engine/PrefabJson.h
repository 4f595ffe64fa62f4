#pragma once
// PrefabJson: prefabs as data. A prefab file (Resources "<path>.json", loaded by
// Resources::LoadPrefab) is a JSON tree of objects: name, active, tag, layer, a transform or rect
// transform, components by their registered reflection type name with their saved properties
// (PropertyInfo::IsSaved) by name, and children; a node may instead nest another prefab by path,
// with overrides. The form, the value forms and the Ref path syntax are in engine/README.md
// ("Prefabs as data").
//
// Read builds a template (GameObject::CreatePrefab and its children) or refuses the whole text with
// one error naming the file and the JSON pointer:
//   "Prefab UI/Shop.json: /children/3/components/0/props/fillAmount: expected a number"
// and then nothing of it is left. Write turns a tree (a template or a live copy) back into the same
// form: properties at their defaults are left out, nested prefabs are written as their path and
// what differs from them.
#include "engine/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Type;
class Value;

class PrefabJson {
public:
    // A template built from the text, or an empty Ref with the error in *error. `file` names the
    // text in errors ("UI/Shop.json").
    static Ref<GameObject> Read(std::string_view text, const std::string& file, std::string* error);
    // The JSON text of the tree under root. Throws std::invalid_argument naming the object and
    // property of a value that has no form (a Ref to an object outside the tree and outside every
    // loaded prefab, a sprite of no loaded atlas, ...).
    static std::string Write(const GameObject& root);

    // Assets that a prefab names by a text (audio clips, ...): find gives the asset of a text as a
    // boxed value of the type (null when there is none; an exception for a malformed one, its text
    // goes into the prefab's error), name the text of a boxed asset (nullopt when it has none).
    // Registering a type again replaces its entry.
    using FindAsset = std::function<Value(const std::string& text)>;
    using NameAsset = std::function<std::optional<std::string>(const Value& asset)>;
    static void RegisterAssetType(const Type& type, FindAsset find, NameAsset name);

    // Whether values of the type have a JSON form (every saved property of a component that
    // prefabs may hold must have one).
    static bool HasForm(const Type& type);
};

} // namespace Engine
