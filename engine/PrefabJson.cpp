// Prefab files: the reader (text to template) and the writer (tree to text). The value forms are in
// PrefabValues.cpp; the format is described in engine/README.md, "Prefabs as data".
#include "engine/PrefabJson.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/detail/PrefabValues.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <unordered_map>

namespace Engine {

using detail::PrefabDataError;
using Json = detail::PrefabJsonValue;

namespace {

// The root has depth 0, so depth 64 is accepted and 65 fails. This bounds the recursion of Build
// over the "children" lists of one file.
constexpr size_t kMaxDepth = 64;

// Ends the current read. PrefabJson::Read catches the exception, destroys what was built and puts
// `pointer` in front of the message.
[[noreturn]] void Fail(const std::string& pointer, const std::string& what)
{
    throw PrefabDataError(pointer, what);
}

// Extends a JSON pointer by a member name. JsonPointerPart supplies all that is appended; for list
// elements the callers add "/" and the index themselves.
std::string Member(const std::string& ptr, const std::string& key)
{
    return ptr + detail::JsonPointerPart(key);
}

// The name a JSON file gives a type: the short name when it finds the type, else the full name.
std::string TypeName(const Type& type)
{
    // Comparing addresses shows whether the short name leads back to this very type. If another
    // type is found under it, only the full name would be read back correctly.
    return TypeRegistry::Find(type.Name()) == &type ? type.Name() : type.FullName();
}

// Returns a separate list, so a caller's loop does not depend on the transform's own child list.
std::vector<GameObject*> ChildrenOf(const GameObject& go)
{
    std::vector<GameObject*> out;
    for (Transform* t : go.transform().children()) out.push_back(&t->gameObject());
    return out;
}

// Components a file lists: all but the transform and the canvas renderers (a graphic makes its own
// on demand; what it holds is what the graphic drew).
std::vector<Component*> ListedComponents(const GameObject& go)
{
    std::vector<Component*> out;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (c == &go.transform() || dynamic_cast<CanvasRenderer*>(c)) continue;
        out.push_back(c);
    }
    return out;
}

std::string WithArticle(const std::string& name)
{
    // Looks only at capital vowels: "Image" gives "an Image" and "Button" gives "a Button", while
    // a name in lower case gets "a".
    const bool vowel = !name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

// ---- Ref paths: "Panel/Item[1]:Button", ".", ".:Image" ----

struct Segment {
    // For an object this is its name with escapes resolved; for a component it is the type name.
    // The index counts from 0 among the matches of that name, so "Item[1]" is the second Item.
    std::string name;
    size_t index = 0;
};

// A parsed path: walk `objects` down from the root, then pick `component` on the object reached.
// Without a component the path means the object itself.
struct RefPath {
    std::vector<Segment> objects; // empty: the root
    std::optional<Segment> component;
};

std::string Escape(const std::string& name)
{
    // A bare "." means the root, so a child with exactly that name needs the backslash. Dots
    // inside longer names need none.
    if (name == ".") return "\\.";
    std::string out;
    for (char c : name) {
        // These characters have a meaning in a path. A child called "A/B" is written "A\/B" and is
        // parsed as one segment rather than two.
        if (c == '/' || c == ':' || c == '[' || c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string WithIndex(std::string text, size_t index)
{
    // Index 0 is left out, and ParseSegment reads a missing bracket as 0, so the two forms mean
    // the same.
    if (index > 0) text += "[" + std::to_string(index) + "]";
    return text;
}

// A segment "name" or "name[n]" (escapes already resolved into `raw`, with the index bracket kept
// apart by `bracket`).
bool ParseSegment(const std::string& raw, size_t bracket, Segment& out)
{
    // With no bracket the position is npos and substr takes the whole text.
    out.name = raw.substr(0, bracket);
    out.index = 0;
    if (bracket == std::string::npos) return !out.name.empty();
    const std::string digits = raw.substr(bracket + 1);
    // What follows the bracket must be at least one digit and the closing "]", so "Item[]" and
    // "Item[1" are refused.
    if (digits.size() < 2 || digits.back() != ']') return false;
    size_t value = 0;
    for (size_t i = 0; i + 1 < digits.size(); ++i) {
        // The limit is tested before the multiplication, so the value cannot grow past 1000009 and
        // a long row of digits cannot overflow.
        if (digits[i] < '0' || digits[i] > '9' || value > 100000) return false;
        value = value * 10 + static_cast<size_t>(digits[i] - '0');
    }
    out.index = value;
    return !out.name.empty();
}

// Splits the text in one pass, collecting the current segment in `raw`. "Panel/Item[1]:Button"
// gives the objects Panel (0) and Item (1) and the component Button (0). Malformed text, the empty
// text included, gives nullopt; whether the path leads anywhere is left to Resolve.
std::optional<RefPath> ParseRefPath(const std::string& text)
{
    if (text == ".") return RefPath{};
    RefPath path;
    std::string raw;
    // Where the unescaped "[" stands in `raw`, or npos. An escaped one is part of the name:
    // "A\[x[2]" collects "A[x[2]" with the bracket at 3, so the name is "A[x".
    size_t bracket = std::string::npos;
    bool escaped = false; // the segment so far has an escaped character ("\." names a child ".")
    bool inComponent = false;
    bool afterRoot = false;
    // Closes the segment collected so far, files it as object or component and resets the
    // per-segment state. An empty name fails, which also rejects "A//B" and a trailing "/".
    auto finish = [&](bool component) -> bool {
        Segment seg;
        if (!ParseSegment(raw, bracket, seg)) return false;
        // Only a plain "." stands for the root; "\." and ".[1]" are ordinary names.
        const bool root = seg.name == "." && bracket == std::string::npos && !escaped;
        if (component)
            path.component = seg;
        else if (root && path.objects.empty() && !afterRoot)
            afterRoot = true; // ".:Type"
        else if (root || afterRoot)
            return false; // "./A", "A/."
        else
            path.objects.push_back(seg);
        raw.clear();
        bracket = std::string::npos;
        escaped = false;
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // The character after a backslash is taken literally, whatever it is. A backslash at
            // the very end has nothing to escape and is an error.
            if (++i >= text.size()) return std::nullopt;
            raw += text[i];
            escaped = true;
        } else if (c == '[') {
            if (bracket != std::string::npos) return std::nullopt;
            bracket = raw.size();
            raw += c;
        } else if (c == ']') {
            if (bracket == std::string::npos) return std::nullopt;
            raw += c;
        } else if ((c == '/' || c == ':') && !inComponent) {
            if (!finish(false)) return std::nullopt;
            inComponent = c == ':';
        } else if (c == '/' || c == ':') {
            // The component is the last part of a path, so "A:B/C" and "A:B:C" are refused.
            return std::nullopt;
        } else {
            // Nothing but a separator may follow a closed index, which rules out "Item[1]x".
            if (bracket != std::string::npos && raw.back() == ']') return std::nullopt;
            raw += c;
        }
    }
    // The last segment has no separator after it and is closed here.
    if (!finish(inComponent)) return std::nullopt;
    if (afterRoot && !path.component) return std::nullopt;
    return path;
}

// An unknown name and a type that is not a component give the same null, so callers report both
// alike.
const Type* FindComponentType(const std::string& name)
{
    const Type* type = TypeRegistry::Find(name);
    if (!type || !Type::Of<Component>().IsAssignableFrom(*type)) return nullptr;
    return type;
}

// Accepts a component if either the reflected type relation or FromReflectable says it fits, so
// derived types match as well. Resolve and AddPaths must both count with this test, or written
// indices would lead to other components.
bool IsOfType(const Component& c, const Type& type)
{
    return type.IsAssignableFrom(c.GetType()) || type.FromReflectable(const_cast<Component*>(&c)) != nullptr;
}

// Follows a path from `root`; null if any step has no match. The tree is taken as const but the
// result is mutable, because Ref values and overrides need to store or change what was found.
Object* Resolve(const GameObject& root, const RefPath& path)
{
    const GameObject* go = &root;
    for (const Segment& seg : path.objects) {
        const GameObject* next = nullptr;
        size_t seen = 0;
        for (GameObject* child : ChildrenOf(*go)) {
            if (child->name() != seg.name) continue;
            // `seen` counts only siblings with the wanted name. For "Item[1]" among Item, Icon,
            // Item the third child is taken.
            if (seen++ == seg.index) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        go = next;
    }
    if (!path.component) return const_cast<GameObject*>(go);
    const Type* type = FindComponentType(path.component->name);
    if (!type) return nullptr;
    size_t seen = 0;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        // The short-circuit makes `seen` grow only for components of the type. The count runs over
        // all components, including those ListedComponents leaves out.
        if (IsOfType(*c, *type) && seen++ == path.component->index) return c;
    }
    return nullptr;
}

// Paths of every object and component of a tree, relative to its root.
using PathMap = std::unordered_map<const Object*, std::string>;

// Gives every object and component the path by which Resolve finds it again.
void AddPaths(const GameObject& go, const std::string& path, PathMap& map)
{
    map[&go] = path;
    // The root's "." is dropped for children, because the parser refuses "./Panel". Components of
    // the root keep it, as in ".:Image".
    const std::string prefix = path == "." ? "" : path + "/";
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        const Type& type = c->GetType();
        size_t index = 0;
        // Counts the earlier components that Resolve would also match for this type name. Two
        // Image components become ":Image" and ":Image[1]", and an earlier component of a derived
        // type raises the index too.
        for (size_t k = 0; k < i; ++k)
            if (IsOfType(*go.GetComponentAtIndex(k), type)) ++index;
        map[c] = WithIndex(path + ":" + TypeName(type), index);
    }
    std::unordered_map<std::string, size_t> seen;
    // Duplicates are counted by the raw name and only the path text is escaped. Three children
    // Item, Item, Icon become "Item", "Item[1]" and "Icon".
    for (GameObject* child : ChildrenOf(go))
        AddPaths(*child, prefix + WithIndex(Escape(child->name()), seen[child->name()]++), map);
}

// The keys are addresses and the paths are fixed text, so the map is valid only while the tree
// keeps its objects, names and order.
PathMap PathsOf(const GameObject& root)
{
    PathMap map;
    AddPaths(root, ".", map);
    return map;
}

const GameObject& TopOf(const Object& obj)
{
    const GameObject* go = dynamic_cast<const GameObject*>(&obj);
    // Anything that is not a GameObject is taken to be a component without a check, so callers
    // must pass one of the two.
    if (!go) go = &static_cast<const Component&>(obj).gameObject();
    const Transform* t = &go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// ---- transforms ----

bool IsRect(const GameObject& go)
{
    return dynamic_cast<const RectTransform*>(&go.transform()) != nullptr;
}

// Reads a list whose length lies within the two bounds. A bad element is located by its own
// pointer, such as ".../localScale/1".
std::vector<float> Numbers(const Json& j, size_t minCount, size_t maxCount, const std::string& ptr)
{
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        Fail(ptr, minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                       : "expected a list of " + std::to_string(minCount) + " to " +
                                             std::to_string(maxCount) + " numbers");
    }
    std::vector<float> out;
    for (size_t i = 0; i < j.size(); ++i) out.push_back(detail::PrefabReadFloat(j[i], ptr + "/" + std::to_string(i)));
    return out;
}

Json Floats(std::initializer_list<float> values)
{
    Json a = Json::array();
    for (float f : values) a.push_back(detail::PrefabFloat(f));
    return a;
}

const char* const kTransformMembers[] = {"localPosition", "localRotation", "localScale"};
// A rect transform has no localPosition member here; its position is given by anchoredPosition.
const char* const kRectMembers[] = {"anchorMin",        "anchorMax",     "pivot",     "sizeDelta",
                                    "anchoredPosition", "localRotation", "localScale"};

void ApplyTransform(GameObject& go, const Json& j, const std::string& ptr)
{
    const bool rect = IsRect(go);
    if (!j.is_object()) Fail(ptr, "expected an object");
    // All member names are checked before the first setter runs, so a misspelt one is reported
    // instead of ignored.
    auto known = [&](const std::string& key) {
        if (rect) return std::find(std::begin(kRectMembers), std::end(kRectMembers), key) != std::end(kRectMembers);
        return std::find(std::begin(kTransformMembers), std::end(kTransformMembers), key) !=
               std::end(kTransformMembers);
    };
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known(it.key()))
            Fail(Member(ptr, it.key()), rect ? "unknown member of a rect transform (its place is anchoredPosition)"
                                             : "unknown member of a transform");
    Transform& t = go.transform();
    // An absent member leaves the transform's present value. Overrides rely on this, since they
    // list just what differs from the nested prefab.
    auto get = [&](const char* key) -> const Json* {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    };
    if (rect) {
        auto& r = static_cast<RectTransform&>(t);
        auto v2 = [&](const char* key, void (RectTransform::*set)(Vector2)) {
            if (const Json* m = get(key)) {
                auto f = Numbers(*m, 2, 2, Member(ptr, key));
                (r.*set)(Vector2(f[0], f[1]));
            }
        };
        v2("anchorMin", &RectTransform::SetAnchorMin);
        v2("anchorMax", &RectTransform::SetAnchorMax);
        v2("pivot", &RectTransform::SetPivot);
        v2("sizeDelta", &RectTransform::SetSizeDelta);
        if (const Json* m = get("anchoredPosition")) {
            auto f = Numbers(*m, 2, 3, Member(ptr, "anchoredPosition"));
            // The third number is optional: [10, 20] sets z to 0.
            r.SetAnchoredPosition3D(Vector3(f[0], f[1], f.size() == 3 ? f[2] : 0.0f));
        }
    } else if (const Json* m = get("localPosition")) {
        auto f = Numbers(*m, 3, 3, Member(ptr, "localPosition"));
        t.SetLocalPosition(Vector3(f[0], f[1], f[2]));
    }
    if (const Json* m = get("localRotation")) {
        auto f = Numbers(*m, 3, 4, Member(ptr, "localRotation"));
        // The length decides the meaning: four numbers are the quaternion's components, three are
        // Euler angles.
        t.SetLocalRotation(f.size() == 4 ? Quaternion(f[0], f[1], f[2], f[3]) : Quaternion::Euler(f[0], f[1], f[2]));
    }
    if (const Json* m = get("localScale")) {
        auto f = Numbers(*m, 3, 3, Member(ptr, "localScale"));
        t.SetLocalScale(Vector3(f[0], f[1], f[2]));
    }
}

bool SameBits(Vector3 a, Vector3 b)
{
    // Compares with ==, not by bit pattern: 0 and -0 count as the same, and a NaN differs even
    // from itself.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Every member of a transform's form (full: defaults included).
Json TransformForm(const GameObject& go, bool full)
{
    // Without `full`, members at their default are left out for a plain node. Compare asks for the
    // full form on both sides, because a value put back to its default can still differ from the
    // template.
    const Transform& t = go.transform();
    Json out = Json::object();
    auto v2 = [&](const char* key, Vector2 v, Vector2 def) {
        if (full || v.x != def.x || v.y != def.y) out[key] = Floats({v.x, v.y});
    };
    if (const auto* r = dynamic_cast<const RectTransform*>(&t)) {
        // These defaults must match the state of a newly made RectTransform, since the reader
        // leaves an omitted member as it was created.
        const Vector2 half(0.5f, 0.5f);
        v2("anchorMin", r->anchorMin(), half);
        v2("anchorMax", r->anchorMax(), half);
        v2("pivot", r->pivot(), half);
        v2("sizeDelta", r->sizeDelta(), Vector2(100.0f, 100.0f));
        Json anchored =
            detail::WritePrefabAnchoredPosition(r->anchoredPosition(), r->AnchorReference(), r->localPosition());
        // The JSON library compares integers and floats by value, so [0.0, 0.0] equals this. A
        // list with a third number has another length and is always written.
        if (full || anchored != Json::array({0, 0})) out["anchoredPosition"] = anchored;
    } else if (full || !SameBits(t.localPosition(), Vector3::zero())) {
        const Vector3 p = t.localPosition();
        out["localPosition"] = Floats({p.x, p.y, p.z});
    }
    const Json rotation = detail::WritePrefabRotation(t.localRotation());
    // The rotation is compared in its written form, so whatever WritePrefabRotation gives as three
    // zeros is omitted.
    if (full || rotation != Json::array({0, 0, 0})) out["localRotation"] = rotation;
    if (full || !SameBits(t.localScale(), Vector3::one())) {
        const Vector3 s = t.localScale();
        out["localScale"] = Floats({s.x, s.y, s.z});
    }
    return out;
}

// ---- properties ----

void ApplyProps(IReflectable& obj, const Type& type, const Json& props, const std::string& ptr,
                const detail::PrefabValueReader& reader)
{
    if (!props.is_object()) Fail(ptr, "expected an object of properties");
    // Names are checked before any value is set. A property that exists but is not saved is
    // refused like an unknown one.
    for (auto it = props.begin(); it != props.end(); ++it) {
        const PropertyInfo* p = type.FindProperty(it.key());
        if (!p || !p->IsSaved()) Fail(Member(ptr, it.key()), "unknown property of " + type.Name());
    }
    // Setters run in the order PrefabPropertyOrder gives, whatever the order in the file.
    for (const PropertyInfo* p : detail::PrefabPropertyOrder(type)) {
        auto it = props.find(p->Name());
        if (it == props.end()) continue;
        const std::string at = Member(ptr, p->Name());
        Value now;
        try {
            // The current value is passed on to ReadPrefabValue. A getter that throws is tolerated
            // and leaves `now` empty.
            now = p->GetValue(obj);
        } catch (const std::exception&) {
        }
        Value v = detail::ReadPrefabValue(*it, p->SavedType(), now, reader, at);
        try {
            // Only the setter is inside this try. Errors from ReadPrefabValue pass by it and keep
            // their own, possibly deeper, pointer.
            p->SetValue(obj, v);
        } catch (const std::exception& e) {
            Fail(at, e.what());
        }
    }
}

// ---- reader ----

class Reader {
public:
    // Reading takes two phases: Build creates the objects and components and queues their data,
    // then Apply sets transforms and properties. The callback captures `this`, so a Reader must
    // stay where it was constructed.
    explicit Reader(std::string file) : file_(std::move(file))
    {
        values_.readRef = [this](const Json& j, const Type& declared, const std::string& ptr) {
            return ReadRef(j, declared, ptr);
        };
    }

    Ref<GameObject> Read(const Json& root)
    {
        Build(root, "", nullptr, 0);
        // Starts only when the whole tree exists, so a Ref may point to an object that comes later
        // in the file. Parents stand before their children in work_ and are applied first.
        for (Work& w : work_) Apply(w);
        return Ref<GameObject>(root_.Get());
    }

    // Whatever was made so far goes.
    void Discard()
    {
        // root_ is set as soon as the first object exists and later objects are parented below it,
        // so destroying it removes a half-built tree. If nothing was made there is nothing to do.
        if (root_) Object::DestroyImmediate(root_);
    }

private:
    // A component that exists already, with its properties still to be set. `props` points into
    // the parsed document, which must therefore outlive the Reader's work.
    struct Pending {
        IReflectable* target = nullptr;
        const Type* type = nullptr;
        const Json* props = nullptr;
        std::string ptr;
    };
    // One entry of an "overrides" list with its target already found, because renames would make
    // the path useless later.
    struct OverrideWork {
        Object* target = nullptr;
        const Json* entry = nullptr;
        std::string ptr;
    };
    // What Build leaves for Apply to do on one node of the file. The raw object pointer is kept
    // valid by the tree under root_.
    struct Work {
        GameObject* go = nullptr;
        const Json* transform = nullptr;
        std::string transformPtr;
        std::vector<Pending> components;
        std::vector<OverrideWork> overrides;
    };

    // Refuses members outside the list, so a typing error does not pass silently. Callers make
    // sure first that `node` is an object.
    static void CheckMembers(const Json& node, const std::string& ptr, std::initializer_list<const char*> allowed)
    {
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || it.key() == a;
            if (!ok) Fail(Member(ptr, it.key()), "unknown member");
        }
    }

    // Null means the member is absent. A member that is JSON null gives a pointer, so "name": null
    // fails the type check instead of counting as missing.
    static const Json* Find(const Json& node, const char* key)
    {
        auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }

    // Serves nested nodes and Refs into other prefabs. The loader's own message is preferred, and
    // the general one is used only when it left none.
    Ref<GameObject> LoadOther(const Json& pathJson, const std::string& ptr)
    {
        if (!pathJson.is_string() || pathJson.get_ref<const std::string&>().empty())
            Fail(ptr, "expected a prefab path");
        const std::string& path = pathJson.get_ref<const std::string&>();
        std::string error;
        Ref<GameObject> other = detail::LoadPrefabForNesting(path, error);
        if (!other) Fail(ptr, error.empty() ? "no prefab '" + path + "'" : error);
        return other;
    }

    // Sets just the members present, so a nested copy keeps its prefab's values for the rest.
    void ObjectSettings(GameObject& go, const Json& node, const std::string& ptr)
    {
        if (const Json* name = Find(node, "name")) {
            if (!name->is_string()) Fail(Member(ptr, "name"), "expected a text");
            go.SetName(name->get<std::string>());
        }
        if (const Json* tag = Find(node, "tag")) {
            if (!tag->is_string()) Fail(Member(ptr, "tag"), "expected a text");
            go.SetTag(tag->get<std::string>());
        }
        if (const Json* layer = Find(node, "layer")) {
            // Tested as a 64-bit integer before narrowing: 31 is accepted, while 32, -1 and 3.5
            // are refused.
            if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31)
                Fail(Member(ptr, "layer"), "expected a layer number from 0 to 31");
            go.SetLayer(layer->get<int32_t>());
        }
        if (const Json* active = Find(node, "active")) {
            if (!active->is_boolean()) Fail(Member(ptr, "active"), "expected true or false");
            go.SetActive(active->get<bool>());
        }
    }

    // The transform member of a node or override, checked against the object's transform kind.
    const Json* TransformOf(const GameObject& go, const Json& node, const std::string& ptr, std::string& at)
    {
        // If neither member is present the result is null and `at` has no use. Otherwise the
        // object's transform must already be of the kind the member names.
        const Json* plain = Find(node, "transform");
        const Json* rect = Find(node, "rectTransform");
        if (plain && rect)
            Fail(Member(ptr, "rectTransform"), "an object has a transform or a rect transform, not both");
        if (plain && IsRect(go)) Fail(Member(ptr, "transform"), "the object has a rect transform");
        if (rect && !IsRect(go)) Fail(Member(ptr, "rectTransform"), "the object has a plain transform");
        at = Member(ptr, plain ? "transform" : "rectTransform");
        return plain ? plain : rect;
    }

    // Creates the components at once but only queues their properties in `w`, since these may hold
    // Refs to objects not built yet.
    void AddComponents(GameObject& go, const Json& list, const std::string& ptr, Work& w)
    {
        if (!list.is_array()) Fail(ptr, "expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = ptr + "/" + std::to_string(i);
            const Json& entry = list[i];
            if (!entry.is_object()) Fail(at, "expected a component {\"type\", \"props\"}");
            CheckMembers(entry, at, {"type", "props"});
            const Json* typeName = Find(entry, "type");
            if (!typeName || !typeName->is_string()) Fail(Member(at, "type"), "expected a component type name");
            const std::string& name = typeName->get_ref<const std::string&>();
            const Type* type = FindComponentType(name);
            if (!type) Fail(Member(at, "type"), "unknown component type '" + name + "'");
            // Transform types are refused here because every object gets its transform from Build.
            if (Type::Of<Transform>().IsAssignableFrom(*type))
                Fail(Member(at, "type"), "the transform is given by \"transform\" or \"rectTransform\"");
            Ref<Component> c = go.AddComponent(*type);
            if (!c) Fail(Member(at, "type"), "a " + name + " cannot be made by name");
            if (const Json* props = Find(entry, "props"))
                w.components.push_back({c.Get(), type, props, Member(at, "props")});
        }
    }

    // Makes the object for one node, then recurses into its children. The node's transform kind,
    // name and components are settled on the way; the remaining values wait in work_.
    GameObject* Build(const Json& node, const std::string& ptr, Transform* parent, size_t depth)
    {
        if (depth > kMaxDepth) Fail(ptr, "objects nested too deeply");
        if (!node.is_object()) Fail(ptr, "expected an object");
        const Json* nested = Find(node, "prefab");
        GameObject* go = nullptr;
        if (nested) {
            CheckMembers(node, ptr,
                         {"prefab", "name", "active", "tag", "layer", "transform", "rectTransform", "components",
                          "overrides", "children"});
            Ref<GameObject> other = LoadOther(*nested, Member(ptr, "prefab"));
            Ref<GameObject> copy = detail::InstantiateTemplate(*other, parent);
            go = copy.Get();
            // Recorded before later checks can throw, so that Discard finds the tree. Only the
            // first object made becomes the root.
            if (!root_) root_ = copy;
            if (!go) Fail(Member(ptr, "prefab"), "the prefab could not be copied");
            // The writer reads this path to write the object as a nested node again instead of
            // spelling out its contents.
            go->SetNestedPrefab(nested->get<std::string>());
        } else {
            CheckMembers(node, ptr,
                         {"name", "active", "tag", "layer", "transform", "rectTransform", "components", "children"});
            // The name given here stays when the node has no "name" member.
            Ref<GameObject> made = GameObject::CreatePrefab("GameObject");
            go = made.Get();
            if (!root_) root_ = made;
            if (parent) go->transform().SetParent(parent, false);
            // Must come before TransformOf, which checks the member against the object's kind, and
            // before children are attached to go->transform().
            if (Find(node, "rectTransform")) go->AddComponent<RectTransform>();
        }
        ObjectSettings(*go, node, ptr);
        work_.emplace_back();
        // An index rather than a reference, because building children appends to work_ and may
        // move its elements.
        const size_t index = work_.size() - 1;
        work_[index].go = go;
        {
            std::string at;
            const Json* t = TransformOf(*go, node, ptr, at);
            work_[index].transform = t;
            work_[index].transformPtr = at;
        }
        if (const Json* components = Find(node, "components")) {
            Work w;
            AddComponents(*go, *components, Member(ptr, "components"), w);
            for (auto& p : w.components) work_[index].components.push_back(std::move(p));
        }
        // Done before this node's own children are built, so an override path cannot lead to one
        // of them by mistake.
        if (const Json* overrides = Find(node, "overrides")) {
            auto list = Overrides(*go, *overrides, Member(ptr, "overrides"));
            work_[index].overrides = std::move(list);
        }
        if (const Json* children = Find(node, "children")) {
            const std::string at = Member(ptr, "children");
            if (!children->is_array()) Fail(at, "expected a list of objects");
            for (size_t i = 0; i < children->size(); ++i)
                Build((*children)[i], at + "/" + std::to_string(i), &go->transform(), depth + 1);
        }
        return go;
    }

    std::vector<OverrideWork> Overrides(GameObject& nestedRoot, const Json& list, const std::string& ptr)
    {
        if (!list.is_array()) Fail(ptr, "expected a list of overrides");
        std::vector<OverrideWork> out;
        // Every target is found by the names the nested prefab gives, before any override renames.
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = ptr + "/" + std::to_string(i);
            const Json& entry = list[i];
            if (!entry.is_object()) Fail(at, "expected an override {\"path\", ...}");
            const Json* pathJson = Find(entry, "path");
            if (!pathJson || !pathJson->is_string()) Fail(Member(at, "path"), "expected a path in the nested prefab");
            const std::string& text = pathJson->get_ref<const std::string&>();
            auto path = ParseRefPath(text);
            if (!path) Fail(Member(at, "path"), "malformed path '" + text + "'");
            Object* target = Resolve(nestedRoot, *path);
            if (!target) Fail(Member(at, "path"), "path '" + text + "' leads nowhere in the nested prefab");
            // A path to a component may carry only "props"; a path to an object may carry only
            // object members.
            if (path->component)
                CheckMembers(entry, at, {"path", "props"});
            else
                CheckMembers(entry, at, {"path", "name", "active", "tag", "layer", "transform", "rectTransform"});
            out.push_back({target, &entry, at});
        }
        // Renaming belongs to the build phase so that Ref paths, read later in Apply, see the
        // final names. If an override renames Icon to Star, other overrides still say "Icon" and
        // Refs say "Star".
        for (const OverrideWork& o : out) {
            if (auto* go = dynamic_cast<GameObject*>(o.target)) {
                if (const Json* name = Find(*o.entry, "name")) {
                    if (!name->is_string()) Fail(Member(o.ptr, "name"), "expected a text");
                    go->SetName(name->get<std::string>());
                }
            }
        }
        return out;
    }

    void Apply(Work& w)
    {
        if (w.transform) ApplyTransform(*w.go, *w.transform, w.transformPtr);
        for (const Pending& p : w.components) ApplyProps(*p.target, *p.type, *p.props, p.ptr, values_);
        for (const OverrideWork& o : w.overrides) {
            if (auto* go = dynamic_cast<GameObject*>(o.target)) {
                // The three settings are copied to a small object so that ObjectSettings can check
                // and set them. The name is left out, as Overrides has set it already.
                Json settings = Json::object();
                for (const char* key : {"tag", "layer", "active"})
                    if (const Json* m = Find(*o.entry, key)) settings[key] = *m;
                ObjectSettings(*go, settings, o.ptr);
                std::string at;
                if (const Json* t = TransformOf(*go, *o.entry, o.ptr, at)) ApplyTransform(*go, *t, at);
            } else if (const Json* props = Find(*o.entry, "props")) {
                auto* c = static_cast<Component*>(o.target);
                // Uses the component's actual type, not the one named in the path, so a path
                // through a base type still reaches the derived type's properties.
                ApplyProps(*c, c->GetType(), *props, Member(o.ptr, "props"), values_);
            }
        }
    }

    // Turns a text into a Ref within the tree being read, or an object with "prefab" and an
    // optional "ref" into a Ref to another prefab or a part of it.
    Value ReadRef(const Json& j, const Type& declared, const std::string& ptr)
    {
        Object* target = nullptr;
        std::string shown;
        if (j.is_string()) {
            shown = j.get<std::string>();
            auto path = ParseRefPath(shown);
            if (!path) Fail(ptr, "malformed Ref path '" + shown + "'");
            // Paths start at the root of the whole file, not at the node that holds the Ref.
            target = Resolve(*root_, *path);
            if (!target) Fail(ptr, "Ref path '" + shown + "' leads nowhere");
        } else if (j.is_object()) {
            CheckMembers(j, ptr, {"prefab", "ref"});
            const Json* prefab = Find(j, "prefab");
            if (!prefab) Fail(Member(ptr, "prefab"), "expected a prefab path");
            Ref<GameObject> other = LoadOther(*prefab, Member(ptr, "prefab"));
            // Without "ref" the Ref means the other prefab's root object.
            shown = ".";
            if (const Json* inside = Find(j, "ref")) {
                if (!inside->is_string()) Fail(Member(ptr, "ref"), "expected a Ref path");
                shown = inside->get<std::string>();
            }
            auto path = ParseRefPath(shown);
            if (!path) Fail(Member(ptr, "ref"), "malformed Ref path '" + shown + "'");
            target = Resolve(*other, *path);
            if (!target)
                Fail(Member(ptr, "ref"), "Ref path '" + shown + "' leads nowhere in " + prefab->get<std::string>());
        } else {
            Fail(ptr, "expected a Ref path or null");
        }
        // The type check is made only when the declared type is registered. A mismatch reads like
        // "'Panel' is a GameObject, not an Image".
        if (declared.IsRegistered() && !declared.FromReflectable(target))
            Fail(ptr, "'" + shown + "' is " + WithArticle(target->GetType().Name()) + ", not " +
                          WithArticle(declared.Name()));
        return Value::From(Ref<Object>(target));
    }

    std::string file_;
    // The first object made; Ref paths start from it and Discard destroys it.
    Ref<GameObject> root_;
    std::vector<Work> work_;
    detail::PrefabValueReader values_;
};

// ---- writer ----

class Writer {
public:
    // Paths are collected once, so the tree must not change while it is written. The outer writer
    // is strict: a reference the file could not express raises an error instead of being dropped.
    explicit Writer(const GameObject& root) : root_(root), paths_(PathsOf(root))
    {
        outer_.writeRef = [this](const Object& obj) { return RefTo(obj, paths_, true); };
    }
    // Destroys the objects made for default values, also when Write leaves with an exception.
    ~Writer()
    {
        for (auto& s : scratch_)
            if (s) Object::DestroyImmediate(s);
    }

    Json Write() { return Node(root_); }

private:
    // The JSON naming obj: its path in the tree of `map`; else a template's root or part ({"prefab"});
    // else (strict) an error, or a mark that differs from every path.
    Json RefTo(const Object& obj, const PathMap& map, bool strict)
    {
        if (auto it = map.find(&obj); it != map.end()) return it->second;
        const GameObject& top = TopOf(obj);
        // A part of a known prefab file is named by that file's path, plus a "ref" unless it is
        // the root.
        if (top.isPrefab()) {
            if (auto path = Resources::PrefabPathOf(top)) {
                Json out{{"prefab", *path}};
                const PathMap inside = PathsOf(top);
                if (const std::string& p = inside.at(&obj); p != ".") out["ref"] = p;
                return out;
            }
        }
        // Reached when comparing in the local terms of a template or a default object. The
        // wrapping object keeps an outside "Panel" from looking equal to a path "Panel" inside.
        // Such marks serve comparison only; the written values come from outer_.
        if (&map != &paths_) return Json{{"outside", RefTo(obj, paths_, false)}};
        if (!strict) return Json{{"outside", nullptr}};
        throw std::invalid_argument("points to '" + obj.name() + "', outside the prefab");
    }

    // All properties in JSON form, defaults included. An invalid_argument is rethrown with the
    // component and property in front, so the message tells where the bad value is.
    Json FullProps(const Component& c, const detail::PrefabValueWriter& writer, const std::string& where)
    {
        const Type& type = c.GetType();
        Json out = Json::object();
        for (const PropertyInfo* p : detail::PrefabPropertyOrder(type)) {
            try {
                out[p->Name()] = detail::WritePrefabValue(p->GetValue(c), p->SavedType(), writer);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(where + "." + p->Name() + ": " + e.what());
            }
        }
        return out;
    }

    // The properties of a newly added component of this type, worked out once per type. If the
    // component cannot be made the result is empty and nothing is pruned against it.
    const Json& Defaults(const Type& type)
    {
        auto it = defaults_.find(&type);
        if (it != defaults_.end()) return it->second;
        Ref<GameObject> go = GameObject::CreatePrefab("Defaults");
        // Stored before the component is added, so that the destructor also cleans up if a later
        // step throws.
        scratch_.push_back(go);
        Ref<Component> c = go->AddComponent(type);
        Json props = Json::object();
        if (c) {
            const PathMap map = PathsOf(*go);
            detail::PrefabValueWriter w;
            w.writeRef = [&](const Object& obj) { return RefTo(obj, map, false); };
            props = FullProps(*c, w, TypeName(type));
        }
        // The reference stays valid as more types are added, because unordered_map does not move
        // its elements.
        return defaults_.emplace(&type, std::move(props)).first->second;
    }

    // The reader recreates a component from its type name. An object of a class without its own
    // table would be written under another type's name and come back as that type, so writing
    // stops with an error.
    void CheckListed(const Component& c, const std::string& where)
    {
        const Type& type = c.GetType();
        if (!type.IsExactTypeOf(c) || !type.CanCreateInstance())
            throw std::invalid_argument(where + ": a component whose class has no reflection table of its own (" +
                                        TypeName(type) + ") or that cannot be made by name");
    }

    Json ComponentForm(const Component& c)
    {
        const std::string where = paths_.at(&c);
        CheckListed(c, where);
        Json entry{{"type", TypeName(c.GetType())}};
        // Drops what equals the defaults; if nothing is left, "props" is omitted and the reader
        // queues no work for the component.
        Json props = detail::PrefabPrune(FullProps(c, outer_, where), Defaults(c.GetType()));
        if (!props.empty()) entry["props"] = props;
        return entry;
    }

    void ObjectForm(const GameObject& go, Json& n)
    {
        n["name"] = go.name();
        if (!go.activeSelf()) n["active"] = false;
        if (go.tag() != "Untagged") n["tag"] = go.tag();
        if (go.layer() != 0) n["layer"] = go.layer();
        Json t = TransformForm(go, false);
        // Written even when empty, because the presence of "rectTransform" is what makes the
        // reader create that kind. An empty plain transform can be left out.
        if (IsRect(go))
            n["rectTransform"] = t;
        else if (!t.empty())
            n["transform"] = t;
    }

    Json Node(const GameObject& go)
    {
        // An instance is written as a reference with overrides if its template can be loaded and
        // still matches in shape. Otherwise it is written out in full like any other object.
        if (!go.nestedPrefab().empty()) {
            if (auto nested = NestedNode(go)) return *nested;
        }
        Json n = Json::object();
        ObjectForm(go, n);
        Json components = Json::array();
        for (Component* c : ListedComponents(go)) components.push_back(ComponentForm(*c));
        if (!components.empty()) n["components"] = components;
        Json children = Json::array();
        for (GameObject* child : ChildrenOf(go)) children.push_back(Node(*child));
        if (!children.empty()) n["children"] = children;
        return n;
    }

    // The outer values where the instance's value differs from the template's.
    static Json Differing(const Json& inst, const Json& tmpl, const Json& outer)
    {
        // Only objects are compared member by member; a list or plain value that differs is taken
        // whole from `outer`.
        if (!inst.is_object() || !tmpl.is_object() || !outer.is_object()) return outer;
        Json out = Json::object();
        for (auto it = inst.begin(); it != inst.end(); ++it) {
            auto t = tmpl.find(it.key());
            // With {"a":1,"b":{"x":1,"y":2}} against {"a":1,"b":{"x":1,"y":5}}, "a" is skipped and
            // the recursion on "b" keeps only "y".
            if (t != tmpl.end() && *t == it.value()) continue;
            auto o = outer.find(it.key());
            if (o == outer.end()) continue;
            out[it.key()] = t == tmpl.end() ? *o : Differing(it.value(), *t, *o);
        }
        return out;
    }

    struct Nesting {
        // Paths in the template's terms: the template's own, and the same for the instance's
        // matching objects and components (the instance may have renamed them).
        PathMap instMap, tmplMap;
        // These two writers name references in the template's terms, so a reference inside the
        // copy equals its counterpart even after renames.
        detail::PrefabValueWriter inst, tmpl;
        Json overrides = Json::array();
    };

    // Pairs the instance's objects and components with the template's; false when the two differ in
    // shape (components or children) beyond what a nesting node expresses: extra components and
    // children at the root.
    static bool Pair(const GameObject& inst, const GameObject& tmpl, bool isRoot, Nesting& n)
    {
        // Matching goes by position, not by name. Extra components and children are accepted only
        // at the root and only after the template's own, which is where the reader adds them.
        if (IsRect(inst) != IsRect(tmpl)) return false;
        n.instMap[&inst] = n.tmplMap.at(&tmpl);
        // Mapped separately, because ListedComponents leaves the transform out although a Ref may
        // point to it.
        n.instMap[&inst.transform()] = n.tmplMap.at(&tmpl.transform());
        const auto ic = ListedComponents(inst);
        const auto tc = ListedComponents(tmpl);
        if (ic.size() < tc.size() || (!isRoot && ic.size() != tc.size())) return false;
        for (size_t i = 0; i < tc.size(); ++i) {
            if (&ic[i]->GetType() != &tc[i]->GetType() || !ic[i]->GetType().IsExactTypeOf(*ic[i])) return false;
            n.instMap[ic[i]] = n.tmplMap.at(tc[i]);
        }
        const auto ich = ChildrenOf(inst);
        const auto tch = ChildrenOf(tmpl);
        if (ich.size() < tch.size() || (!isRoot && ich.size() != tch.size())) return false;
        for (size_t i = 0; i < tch.size(); ++i)
            if (!Pair(*ich[i], *tch[i], false, n)) return false;
        return true;
    }

    // The overrides that turn the paired template object into the instance's.
    void Compare(const GameObject& inst, const GameObject& tmpl, bool isRoot, Nesting& n, Json& node)
    {
        Json objectOverride = Json::object();
        // The root's differences become members of the nesting node itself; those of deeper
        // objects are collected for an entry in "overrides".
        Json& target = isRoot ? node : objectOverride;
        if (inst.name() != tmpl.name()) target["name"] = inst.name();
        if (inst.activeSelf() != tmpl.activeSelf()) target["active"] = inst.activeSelf();
        if (inst.tag() != tmpl.tag()) target["tag"] = inst.tag();
        if (inst.layer() != tmpl.layer()) target["layer"] = inst.layer();
        // Both forms are full: if the template has scale 2 and the instance 1, the default 1 still
        // has to appear as a difference.
        Json t = detail::PrefabPrune(TransformForm(inst, true), TransformForm(tmpl, true));
        if (!t.empty()) target[IsRect(inst) ? "rectTransform" : "transform"] = t;
        if (!isRoot && !objectOverride.empty()) {
            // Uses the template's path, since the reader looks up overrides before it applies any
            // rename.
            Json entry{{"path", n.tmplMap.at(&tmpl)}};
            entry.update(objectOverride);
            n.overrides.push_back(entry);
        }
        const auto ic = ListedComponents(inst);
        const auto tc = ListedComponents(tmpl);
        for (size_t i = 0; i < tc.size(); ++i) {
            const std::string where = paths_.at(ic[i]);
            Json a = FullProps(*ic[i], n.inst, where);
            Json b = FullProps(*tc[i], n.tmpl, where);
            if (a == b) continue;
            // `a` and `b` only decide what differs. The values written are those of the strict
            // outer form, whose references are paths in the whole file.
            Json props = Differing(a, b, FullProps(*ic[i], outer_, where));
            if (!props.empty()) n.overrides.push_back(Json{{"path", n.tmplMap.at(tc[i])}, {"props", props}});
        }
        if (isRoot && ic.size() > tc.size()) {
            Json extra = Json::array();
            for (size_t i = tc.size(); i < ic.size(); ++i) extra.push_back(ComponentForm(*ic[i]));
            node["components"] = extra;
        }
        const auto ich = ChildrenOf(inst);
        const auto tch = ChildrenOf(tmpl);
        for (size_t i = 0; i < tch.size(); ++i) Compare(*ich[i], *tch[i], false, n, node);
        if (isRoot && ich.size() > tch.size()) {
            Json extra = Json::array();
            // Extra children are complete nodes and may be nested prefabs in their own right.
            for (size_t i = tch.size(); i < ich.size(); ++i) extra.push_back(Node(*ich[i]));
            node["children"] = extra;
        }
    }

    // Gives nullopt when the template does not load or its shape no longer fits, and Node then
    // falls back to the full form.
    std::optional<Json> NestedNode(const GameObject& go)
    {
        std::string error;
        Ref<GameObject> tmpl = detail::LoadPrefabForNesting(go.nestedPrefab(), error);
        if (!tmpl) return std::nullopt;
        Nesting n;
        n.tmplMap = PathsOf(*tmpl);
        // The whole tree is paired before anything is compared, because a reference in an early
        // component may point to an object that comes much later.
        if (!Pair(go, *tmpl, true, n)) return std::nullopt;
        n.inst.writeRef = [this, &n](const Object& obj) { return RefTo(obj, n.instMap, false); };
        n.tmpl.writeRef = [this, &n](const Object& obj) { return RefTo(obj, n.tmplMap, false); };
        Json node = Json::object();
        Compare(go, *tmpl, true, n, node);
        // Keys in the order of a plain node.
        Json out{{"prefab", go.nestedPrefab()}};
        for (const char* key : {"name", "active", "tag", "layer", "transform", "rectTransform", "components"})
            if (node.contains(key)) out[key] = node[key];
        // Left out when empty, so an unchanged copy has no "overrides" member.
        if (!n.overrides.empty()) out["overrides"] = n.overrides;
        if (node.contains("children")) out["children"] = node["children"];
        return out;
    }

    const GameObject& root_;
    PathMap paths_;
    detail::PrefabValueWriter outer_;
    // Keyed by the type's address; see Defaults.
    std::unordered_map<const Type*, Json> defaults_;
    std::vector<Ref<GameObject>> scratch_;
};

// Objects over several lines, lists of plain values on one.
void Dump(const Json& j, int indent, std::string& out)
{
    // The caller has already written the indentation of the first line; `pad` is for the closing
    // bracket and `inner` for the members, at two spaces a level.
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            // The key goes through dump so that quotes and control characters in it are escaped.
            out += inner + Json(it.key()).dump() + ": ";
            Dump(it.value(), indent + 1, out);
        }
        out += "\n" + pad + "}";
    } else if (j.is_array()) {
        bool flat = true;
        // One list or object among the elements is enough to spread the list over several lines.
        // An empty list counts as flat and gives "[]".
        for (const Json& e : j) flat = flat && !e.is_structured();
        if (flat) {
            out += "[";
            for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ",\n";
            out += inner;
            Dump(j[i], indent + 1, out);
        }
        out += "\n" + pad + "]";
    } else {
        out += j.dump();
    }
}

} // namespace

Ref<GameObject> PrefabJson::Read(std::string_view text, const std::string& file, std::string* error)
{
    // `error` may be null. Each failure returns an empty Ref, and success clears the text.
    auto fail = [&](const std::string& what) {
        if (error) *error = "Prefab " + file + ": " + what;
        return Ref<GameObject>();
    };
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        std::string what = e.what();
        // Removes the library's own prefix: "[json.exception.parse_error.101] parse error ..."
        // becomes "parse error ...".
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        return fail("not valid JSON: " + what);
    }
    Reader reader(file);
    try {
        Ref<GameObject> made = reader.Read(root);
        if (error) error->clear();
        return made;
    } catch (const PrefabDataError& e) {
        // Handled ahead of the general case so that the JSON pointer reaches the message. An empty
        // pointer means the document's root. In both handlers the half-built tree is destroyed
        // before returning.
        reader.Discard();
        return fail((e.pointer.empty() ? std::string("the root") : e.pointer) + ": " + e.what());
    } catch (const std::exception& e) {
        reader.Discard();
        return fail(e.what());
    }
}

// Throws std::invalid_argument if the tree holds a reference or component that a file cannot
// express. The text is returned only when complete and ends with a newline.
std::string PrefabJson::Write(const GameObject& root)
{
    Writer writer(root);
    std::string out;
    Dump(writer.Write(), 0, out);
    out += "\n";
    return out;
}

} // namespace Engine
