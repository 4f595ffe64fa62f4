// The JSON forms of reflected values in prefab files (see engine/README.md, "Prefabs as data").
#include "engine/detail/PrefabValues.h"

#include "engine/Object.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Convert.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>

namespace Engine {
namespace detail {

using Json = PrefabJsonValue;

namespace {

// Reports a data error at a JSON pointer by throwing PrefabDataError. Because it does not return,
// ReadInteger, ReadPrefabValue and others can end a branch in it without a return value.
[[noreturn]] void Fail(const std::string& pointer, const std::string& what)
{
    throw PrefabDataError(pointer, what);
}

// ---- assets named by text ----

struct AssetEntry {
    PrefabJson::FindAsset find;
    PrefabJson::NameAsset name;
};

// Shared by the read and write halves: what a reader remembers here decides the text a writer
// gives back. Entries refer to assets weakly, so a prefab that was read once does not keep its
// assets alive.
struct AssetState {
    // Keyed by the address of the Type, so a registration counts for that one Type object only.
    std::map<const Type*, AssetEntry> types;
    // The text each asset read from a prefab was named by, so that writing names it the same way.
    struct Named {
        std::weak_ptr<const void> asset;
        std::string text;
    };
    // Keyed by the address of the asset. An address can be used again after its asset is freed, so
    // an entry counts only while its weak pointer can still be locked.
    std::map<const void*, Named> names;
    // Controllers by path, so that prefabs naming the same path share one parsed controller for as
    // long as somebody holds it.
    std::map<std::string, std::weak_ptr<const AnimatorController>> controllers;
};

AssetState& Assets()
{
    // Allocated once and not destroyed, so the tables still exist for code that runs while other
    // statics are torn down at exit.
    static AssetState* s = new AssetState();
    return *s;
}

// Notes the text an asset was read by. A null asset is ignored. An asset read again by another
// text keeps the latest one.
void Remember(const std::shared_ptr<const void>& asset, const std::string& text)
{
    if (!asset) return;
    auto& names = Assets().names;
    // Sweeps out entries of freed assets on each call. Without it the map would grow with every
    // asset that was ever loaded and released.
    for (auto it = names.begin(); it != names.end();) it = it->second.asset.expired() ? names.erase(it) : std::next(it);
    names[asset.get()] = {asset, text};
}

// The text an asset was last read by, or null when it was not read from a prefab or the entry
// belongs to a freed object at the same address. The result points into the map and holds until
// Remember replaces or erases that entry, so copy it before reading anything else.
const std::string* Remembered(const void* asset)
{
    auto& names = Assets().names;
    auto it = names.find(asset);
    if (it == names.end()) return nullptr;
    auto held = it->second.asset.lock();
    if (!held || held.get() != asset) return nullptr;
    return &it->second.text;
}

// The shared pointer inside a boxed value, or null when the value is not boxed. It points into v,
// so v has to outlive it; callers keep the Value in a local for this reason.
const std::shared_ptr<const void>* BoxedPtr(const Value& v)
{
    auto b = v.TryGet<BoxedValue>();
    return b ? &b->ptr : nullptr;
}

// ---- plain values ----

bool IsIntegerType(const Type& t)
{
    return &t == &TypeOfInt8() || &t == &TypeOfUInt8() || &t == &TypeOfInt16() || &t == &TypeOfUInt16() ||
           &t == &TypeOfInt32() || &t == &TypeOfUInt32() || &t == &TypeOfInt64() || &t == &TypeOfUInt64();
}

// Takes whole numbers only: 5.0 is a floating-point number in JSON and is refused. The narrowing
// is left to ChangeType, whose exception becomes a range error at this pointer.
Value ReadInteger(const Json& j, const Type& t, const std::string& ptr)
{
    if (!j.is_number_integer()) Fail(ptr, "expected an integer");
    // Keeps unsigned numbers unsigned up to the conversion. 18446744073709551615 fits uint64_t,
    // but read as int64_t it would turn into -1.
    Value v = j.is_number_unsigned() ? Value(j.get<uint64_t>()) : Value(j.get<int64_t>());
    try {
        return ChangeType(v, t);
    } catch (const std::exception&) {
        Fail(ptr, "integer out of range of " + t.Name());
    }
}

// Reads a list of exactly n numbers. An error in an element points at that element, so a bad third
// number of a color ends in "/2".
std::vector<float> ReadFloats(const Json& j, size_t n, const std::string& ptr)
{
    if (!j.is_array() || j.size() != n) Fail(ptr, "expected a list of " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < n; ++i) out.push_back(PrefabReadFloat(j[i], ptr + "/" + std::to_string(i)));
    return out;
}

Json Floats(std::initializer_list<float> values)
{
    Json a = Json::array();
    for (float f : values) a.push_back(PrefabFloat(f));
    return a;
}

// The shortest of the decimal forms of `candidates` (1 to 9 significant digits, all components
// rounded alike) that `same` accepts; the values themselves when none does.
template <size_t N, class Same> std::array<float, N> Shortest(const std::array<float, N>& values, Same same)
{
    // Nine significant digits are enough to tell any two floats apart, so more would add nothing.
    // The test belongs to the caller and may accept a rounded value that differs from the
    // original, as WritePrefabAnchoredPosition does.
    for (int digits = 1; digits <= 9; ++digits) {
        std::array<float, N> c{};
        for (size_t i = 0; i < N; ++i) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(values[i]));
            c[i] = std::strtof(buf, nullptr);
            if (c[i] == 0.0f) c[i] = 0.0f; // no negative zero
            if (c[i] == 360.0f) c[i] = 0.0f;
        }
        if (same(c)) return c;
    }
    return values;
}

} // namespace

// One step of a JSON pointer, with the two characters that have a meaning there escaped: the
// member "a/b~c" gives "/a~1b~0c". Without this a slash in a name would read as two steps.
std::string JsonPointerPart(const std::string& member)
{
    std::string out = "/";
    for (char c : member) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Writes a float by its shortest decimal text instead of its widened binary value: 0.1f gives 0.1,
// where a plain cast to double would give 0.10000000149011612. JSON has no number for NaN or the
// infinities, so these become the texts that PrefabReadFloat knows.
Json PrefabFloat(float v)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero too, so both are written as 0.
    if (v == 0.0f) return 0;
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::string text(buf, r.ptr);
    const double d = std::strtod(text.c_str(), nullptr);
    // Whole values are written as integers, 3 and not 3.0. The bound lies just under 2^53 (about
    // 9.007e15), up to which a double holds every integer exactly, and well inside the range of
    // int64_t.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
    return d;
}

float PrefabReadFloat(const Json& j, const std::string& ptr)
{
    // A text other than these three falls through to the number check and is refused there.
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    }
    if (!j.is_number()) Fail(ptr, "expected a number");
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(ptr, "number out of range");
    return static_cast<float>(d);
}

// Leaves in value only what differs from base, going down through nested objects. With the base
// {"a":1,"b":{"x":1,"y":3}}, the value {"a":1,"b":{"x":1,"y":2}} becomes {"b":{"y":2}}. Lists are
// compared and kept whole. Members that only base has leave no trace in the result.
Json PrefabPrune(const Json& value, const Json& base)
{
    // Also the way out for a null base: the value is then kept whole, which WritePrefabValue uses
    // for list elements that are not structs.
    if (!value.is_object() || !base.is_object()) return value;
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto b = base.find(it.key());
        if (b == base.end()) {
            out[it.key()] = it.value();
            continue;
        }
        if (*b == it.value()) continue;
        out[it.key()] = PrefabPrune(it.value(), *b);
    }
    return out;
}

// Types whose values are written as references to objects and not by content. Registered assets
// can meet this test as well, so the readers and writers look for asset types first.
bool PrefabIsRefType(const Type& type)
{
    // An interface nobody listed is a class type of its own, outside the registry.
    return type.IsInterface() || Type::Of<Object>().IsAssignableFrom(type) || (type.IsClass() && !type.IsRegistered());
}

namespace {

// A struct counts only if its default value is boxed and can be copied, because ReadPrefabValue
// fills a copy of a boxed value field by field. The trial copy made here is thrown away.
bool IsStructWithFields(const Type& type)
{
    if (type.Kind() != TypeKind::Struct || type.DeclaredProperties().empty()) return false;
    const Value d = type.DefaultValue();
    const auto* p = BoxedPtr(d);
    return p && type.CopyOf(p->get()) != nullptr;
}

// A record held by reference (a reflected class that is no engine object, made empty and filled
// field by field): its saved fields are its saved form, like a struct's.
bool IsRecordClass(const Type& type)
{
    // Needs a registered class that can be created, since the reader starts from a new instance.
    // Engine objects are left out because they are held as references, and a class without saved
    // fields has nothing to write.
    if (!type.IsClass() || !type.IsRegistered() || !type.CanCreateInstance()) return false;
    if (Type::Of<Object>().IsAssignableFrom(type)) return false;
    for (const PropertyInfo* p : type.GetProperties())
        if (p->IsSaved()) return true;
    return false;
}

// ---- sprites, atlases, controllers ----

Value ReadSprite(const Json& j, const std::string& ptr)
{
    if (!j.is_object()) Fail(ptr, "expected a sprite {\"atlas\", \"sprite\"}");
    // Unknown members are refused by name, so a misspelled "atlas" is an error and does not
    // quietly give a sprite known by name alone.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "atlas" && it.key() != "sprite") Fail(ptr + JsonPointerPart(it.key()), "unknown member");
    auto name = j.find("sprite");
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        Fail(ptr + "/sprite", "expected a sprite name");
    const std::string& spriteName = name->get_ref<const std::string&>();
    auto atlasJson = j.find("atlas");
    if (atlasJson == j.end()) {
        // A sprite known by its name only.
        return Value::From(std::make_shared<Sprite>(spriteName, nullptr, SpriteGeometry()));
    }
    if (!atlasJson->is_string()) Fail(ptr + "/atlas", "expected a sprite atlas path");
    const std::string& path = atlasJson->get_ref<const std::string&>();
    auto atlas = Resources::LoadSpriteAtlas(path);
    if (!atlas) Fail(ptr + "/atlas", "no sprite atlas '" + path + "'");
    auto sprite = atlas->GetSprite(spriteName);
    if (!sprite) Fail(ptr + "/sprite", "no sprite '" + spriteName + "' in atlas '" + path + "'");
    // Both are noted under the path as the prefab spelled it, so WriteSprite and WriteAtlas give
    // that same spelling back.
    Remember(atlas, path);
    Remember(sprite, path);
    return Value::From(sprite);
}

// Tries the forms in order: null for no sprite, the bare name for a sprite without a texture, the
// path it was read by, and last the path that Resources knows for it. A sprite that none of them
// covers throws, because a name without its atlas would read back as a sprite with no picture.
Json WriteSprite(const Value& v)
{
    auto sprite = v.To<std::shared_ptr<Sprite>>();
    if (!sprite || !*sprite) return nullptr;
    const Sprite& s = **sprite;
    if (!s.texture()) return Json{{"sprite", s.name()}};
    if (auto* atlas = Remembered(&s)) return Json{{"atlas", *atlas}, {"sprite", s.name()}};
    if (auto path = Resources::SpriteAtlasPathOf(s)) return Json{{"atlas", *path}, {"sprite", s.name()}};
    throw std::invalid_argument("the sprite '" + s.name() + "' is of no loaded sprite atlas");
}

Value ReadAtlas(const Json& j, const std::string& ptr)
{
    if (j.is_null()) return Value();
    if (!j.is_string()) Fail(ptr, "expected a sprite atlas path");
    const std::string& path = j.get_ref<const std::string&>();
    auto atlas = Resources::LoadSpriteAtlas(path);
    if (!atlas) Fail(ptr, "no sprite atlas '" + path + "'");
    Remember(atlas, path);
    return Value::From(atlas);
}

Json WriteAtlas(const Value& v)
{
    auto atlas = v.To<std::shared_ptr<SpriteAtlas>>();
    if (!atlas || !*atlas) return nullptr;
    if (auto* text = Remembered(atlas->get())) return *text;
    if (auto path = Resources::SpriteAtlasPathOf(**atlas)) return *path;
    throw std::invalid_argument("the sprite atlas '" + (*atlas)->name() + "' was not loaded from a resource");
}

// Gives the controller still held for this path, or loads and parses it. A missing text and a
// parse error are both reported at the pointer of the path.
Value ReadController(const Json& j, const std::string& ptr)
{
    if (j.is_null()) return Value();
    if (!j.is_string()) Fail(ptr, "expected an animator controller path");
    const std::string& path = j.get_ref<const std::string&>();
    auto& cache = Assets().controllers;
    // The lookup makes an empty entry for a new path, and locking that gives null just like an
    // expired one, so both cases go on to load.
    if (auto held = cache[path].lock()) return Value::From(held);
    auto text = Resources::LoadText(path);
    if (!text) Fail(ptr, "no animator controller '" + path + "'");
    std::shared_ptr<const AnimatorController> controller;
    try {
        controller = AnimatorController::FromJson(*text);
    } catch (const std::exception& e) {
        Fail(ptr, "animator controller '" + path + "': " + e.what());
    }
    cache[path] = controller;
    Remember(controller, path);
    return Value::From(controller);
}

// Relies on the text remembered by ReadController alone, so a controller built in code throws
// here.
Json WriteController(const Value& v)
{
    auto controller = v.To<std::shared_ptr<const AnimatorController>>();
    if (!controller || !*controller) return nullptr;
    if (auto* text = Remembered(controller->get())) return *text;
    throw std::invalid_argument("the animator controller '" + (*controller)->name + "' was not loaded from a resource");
}

// ---- fonts: by name (there are no font files; a name stands for its font) ----

Value ReadFont(const Json& j, const std::string& ptr)
{
    if (j.is_null()) return Value();
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) Fail(ptr, "expected a font name");
    static auto* fonts =
        new std::map<std::string, std::shared_ptr<Font>>{{Font::GetDefault()->name(), Font::GetDefault()}};
    auto& font = (*fonts)[j.get<std::string>()];
    if (!font) font = std::make_shared<Font>(j.get<std::string>());
    return Value::From(font);
}

Json WriteFont(const Value& v)
{
    auto font = v.To<std::shared_ptr<Font>>();
    if (!font || !*font) return nullptr;
    return (*font)->name();
}

// ---- curves ----

Value ReadCurve(const Json& j, const std::string& ptr)
{
    if (!j.is_object()) Fail(ptr, "expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}");
    AnimationCurve curve;
    std::vector<Keyframe> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = ptr + JsonPointerPart(it.key());
        if (it.key() == "keys") {
            if (!it.value().is_array()) Fail(at, "expected a list of keys");
            for (size_t i = 0; i < it.value().size(); ++i) {
                const std::string kp = at + "/" + std::to_string(i);
                const Json& k = it.value()[i];
                if (!k.is_array() || (k.size() != 2 && k.size() != 4))
                    Fail(kp, "expected a key [time, value] or [time, value, inTangent, outTangent]");
                // A key of two numbers keeps the tangents this constructor sets. WriteCurve uses
                // the short form for tangents of zero, so the two have to agree.
                Keyframe key(PrefabReadFloat(k[0], kp + "/0"), PrefabReadFloat(k[1], kp + "/1"));
                if (k.size() == 4) {
                    key.inTangent = PrefabReadFloat(k[2], kp + "/2");
                    key.outTangent = PrefabReadFloat(k[3], kp + "/3");
                }
                keys.push_back(key);
            }
        } else if (it.key() == "preWrapMode" || it.key() == "postWrapMode") {
            // Goes through the common enum form, which fails on a bad name, so the mode is present
            // when it is used below. The empty reader is enough because an enum holds no Ref.
            Value mode = ReadPrefabValue(it.value(), Type::Of<WrapMode>(), Value(), {}, at);
            auto m = mode.To<WrapMode>();
            if (it.key() == "preWrapMode")
                curve.SetPreWrapMode(*m);
            else
                curve.SetPostWrapMode(*m);
        } else {
            Fail(at, "unknown member");
        }
    }
    curve.SetKeys(std::move(keys));
    return Value::From(curve);
}

Json WriteCurve(const Value& v)
{
    auto curve = v.To<AnimationCurve>();
    if (!curve) return nullptr;
    Json keys = Json::array();
    for (const Keyframe& k : curve->keys()) {
        // A key at time 1 with value 2 and flat tangents is written as [1, 2]; one tangent other
        // than zero is enough for all four numbers.
        if (k.inTangent == 0.0f && k.outTangent == 0.0f)
            keys.push_back(Floats({k.time, k.value}));
        else
            keys.push_back(Floats({k.time, k.value, k.inTangent, k.outTangent}));
    }
    Json out{{"keys", keys}};
    // ClampForever is left out, which relies on a new AnimationCurve starting with that mode, as
    // ReadCurve leaves the mode alone when the member is missing.
    if (curve->preWrapMode() != WrapMode::ClampForever)
        out["preWrapMode"] = WritePrefabValue(Value(curve->preWrapMode()), Type::Of<WrapMode>(), {});
    if (curve->postWrapMode() != WrapMode::ClampForever)
        out["postWrapMode"] = WritePrefabValue(Value(curve->postWrapMode()), Type::Of<WrapMode>(), {});
    return out;
}

// ---- rotations: Euler angles in degrees ----

// Euler angles [x, y, z], or the four components [x, y, z, w] of a rotation no Euler text gives
// back exactly.
Value ReadRotation(const Json& j, const std::string& ptr)
{
    // Four numbers are taken as the components as they stand, with no normalizing here, so what
    // WritePrefabRotation could not express in angles comes back unchanged.
    if (j.is_array() && j.size() == 4) {
        auto q = ReadFloats(j, 4, ptr);
        return Value(Quaternion(q[0], q[1], q[2], q[3]));
    }
    if (!j.is_array() || j.size() != 3) Fail(ptr, "expected a list of 3 numbers (or 4 for a quaternion)");
    auto e = ReadFloats(j, 3, ptr);
    return Value(Quaternion::Euler(e[0], e[1], e[2]));
}

} // namespace

// The saved properties of a type, those of the base types first and each type's own in the order
// of its table. Reading sets fields in this order whatever the text says, so setters that depend
// on earlier ones behave the same for every file.
std::vector<const PropertyInfo*> PrefabPropertyOrder(const Type& type)
{
    std::vector<const Type*> chain;
    for (const Type* t = &type; t; t = t->BaseType()) chain.push_back(t);
    std::vector<const PropertyInfo*> out;
    for (auto t = chain.rbegin(); t != chain.rend(); ++t) {
        // A property redeclared in a derived type is listed once, at the derived type: a base with
        // a and b under a type with b and c gives a, b, c, with b the derived one.
        for (const PropertyInfo& p : (*t)->DeclaredProperties())
            if (p.IsSaved() && type.FindProperty(p.Name()) == &p) out.push_back(&p);
    }
    return out;
}

// Searches for the shortest angles that rebuild q exactly, trying at most 1080 products (10
// precisions, 2 roundings, 2 triples, 27 choices of turns). The product tested here has to match
// what Quaternion::Euler computes to the last bit, because ReadRotation rebuilds the rotation with
// that.
Json WritePrefabRotation(Quaternion q)
{
    // The Euler angles of q, and the other triple naming the same orientation. Either may be off by
    // a turn for the sign of the quaternion, so each angle is also tried a turn lower and higher.
    const Vector3 e = q.eulerAngles();
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0.0f) a += 360.0f;
        return a >= 360.0f ? 0.0f : a;
    };
    // The second triple turns x to 180 - x and the others by half a turn: (10, 20, 30) and (170,
    // 200, 210) are the same orientation. The shorter text may come from either.
    const float families[2][3] = {{e.x, e.y, e.z}, {wrap(180.0f - e.x), wrap(e.y + 180.0f), wrap(e.z + 180.0f)}};
    // The fixed form suits common angles, 45.25 at two decimals. The significant form suits tiny
    // ones: 0.000012 is 0 at two decimals, but two significant digits already give it in full.
    auto round = [](float v, int digits, bool fixed) {
        char buf[64];
        if (fixed)
            std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
        else
            std::snprintf(buf, sizeof buf, "%.*g", digits + 1, static_cast<double>(v));
        const float f = std::strtof(buf, nullptr);
        return f == 0.0f ? 0.0f : f; // no negative zero
    };
    // Compares the components exactly. A quaternion and its negation are the same orientation but
    // not the same value, so the negation is refused, and a turn added to one angle is what flips
    // the sign.
    auto same = [&](const Quaternion& r) { return r.x == q.x && r.y == q.y && r.z == q.z && r.w == q.w; };
    // Shortest first: 0 to 9 decimals, then 1 to 10 significant digits.
    for (int digits = 0; digits <= 9; ++digits) {
        for (bool fixed : {true, false}) {
            for (const auto& family : families) {
                float angle[3][3];
                Quaternion turn[3][3];
                for (int i = 0; i < 3; ++i) {
                    const float r = round(family[i], digits, fixed);
                    for (int k = 0; k < 3; ++k) {
                        // Rounds again after adding the turn, since 0.1 + 360 carries float noise.
                        // The angle tested is then the very float that is written.
                        angle[i][k] = round(r + 360.0f * static_cast<float>(k - 1), digits, fixed);
                        const Vector3 axis = i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward();
                        turn[i][k] = Quaternion::AngleAxis(angle[i][k], axis);
                    }
                }
                // The middle variant (no turn added) first, so the plain angles win a tie.
                for (int kx : {1, 0, 2})
                    for (int ky : {1, 0, 2})
                        for (int kz : {1, 0, 2})
                            if (same(turn[1][ky] * turn[0][kx] * turn[2][kz]))
                                return Floats({angle[0][kx], angle[1][ky], angle[2][kz]});
            }
        }
    }
    // No Euler text rebuilds this rotation bit for bit: its components are written instead.
    return Floats({q.x, q.y, q.z, q.w});
}

// Writes the shortest offsets that still give the local position exactly when added to the
// reference. With a reference of 100 and a local x of 110.3, the float difference is 10.300003,
// but 100 + 10.3 rounds to the same float, so 10.3 is written. A z of zero is left out.
Json WritePrefabAnchoredPosition(Vector2 anchored, Vector2 reference, Vector3 local)
{
    auto cx = Shortest<1>({anchored.x}, [&](const std::array<float, 1>& c) { return reference.x + c[0] == local.x; });
    auto cy = Shortest<1>({anchored.y}, [&](const std::array<float, 1>& c) { return reference.y + c[0] == local.y; });
    if (local.z != 0.0f) return Floats({cx[0], cy[0], local.z});
    return Floats({cx[0], cy[0]});
}

// Follows the order of cases in ReadPrefabValue and WritePrefabValue. A type given a form in one
// of the three has to be added to the others, or this check and the files will disagree.
bool PrefabValueHasForm(const Type& type)
{
    if (&type == &TypeOfBool() || &type == &TypeOfChar() || IsIntegerType(type) || &type == &TypeOfFloat() ||
        &type == &TypeOfDouble() || &type == &TypeOfString())
        return true;
    if (type.IsEnum()) return true;
    if (&type == &TypeOfVector2() || &type == &TypeOfVector3() || &type == &TypeOfVector4() ||
        &type == &TypeOfQuaternion() || &type == &TypeOfColor() || &type == &Type::Of<Rect>())
        return true;
    if (&type == &Type::Of<AnimationCurve>() || &type == &Type::Of<Sprite>() || &type == &Type::Of<SpriteAtlas>() ||
        &type == &Type::Of<AnimatorController>() || &type == &Type::Of<Font>())
        return true;
    if (Assets().types.contains(&type)) return true;
    if (PrefabIsRefType(type)) return true;
    if (const Type* e = type.ElementType()) return PrefabValueHasForm(*e);
    if (IsStructWithFields(type) || IsRecordClass(type)) {
        // A struct or record has a form only if each saved field has one. A field of the very type
        // being checked is passed over, as asking about it would start the same question again.
        for (const PropertyInfo* p : type.GetProperties())
            if (p->IsSaved() && &p->SavedType() != &type && !PrefabValueHasForm(p->SavedType())) return false;
        return true;
    }
    return false;
}

// Picks the form by the address of the type and reports errors at ptr. Only a struct looks at
// current, for the fields its text leaves out; the other forms replace the value. The order of the
// cases matters: assets come before Refs, because an unregistered class would otherwise be read as
// a reference.
Value ReadPrefabValue(const Json& j, const Type& type, const Value& current, const PrefabValueReader& reader,
                      const std::string& ptr)
{
    if (&type == &TypeOfBool()) {
        if (!j.is_boolean()) Fail(ptr, "expected true or false");
        return Value(j.get<bool>());
    }
    if (&type == &TypeOfChar()) {
        if (!j.is_string()) Fail(ptr, "expected a character");
        try {
            return ChangeType(Value(j.get_ref<const std::string&>()), type);
        } catch (const std::exception&) {
            Fail(ptr, "expected a single character");
        }
    }
    if (IsIntegerType(type)) return ReadInteger(j, type, ptr);
    if (&type == &TypeOfFloat()) return Value(PrefabReadFloat(j, ptr));
    if (&type == &TypeOfDouble()) {
        // Numbers keep their full double precision here. Only the texts for NaN and the infinities
        // go by way of the float reader, which also gives the error for anything else.
        if (j.is_number()) return Value(j.get<double>());
        return Value(static_cast<double>(PrefabReadFloat(j, ptr)));
    }
    if (&type == &TypeOfString()) {
        if (j.is_null()) return Value();
        if (!j.is_string()) Fail(ptr, "expected a text");
        return Value(j.get_ref<const std::string&>());
    }
    if (type.IsEnum()) {
        if (!j.is_string()) Fail(ptr, "expected a member name of " + type.Name());
        const std::string& text = j.get_ref<const std::string&>();
        std::optional<int64_t> v;
        // An empty text is the zero of a flags enum that has no name for zero, matching what
        // WritePrefabValue gives for it. Other enums refuse it.
        if (text.empty() && type.IsFlagsEnum())
            v = 0;
        else if (!text.empty() && !(text[0] >= '0' && text[0] <= '9') && text[0] != '-' && text[0] != '+')
            v = type.EnumParse(text);
        if (!v) Fail(ptr, "'" + text + "' is not a member of " + type.Name());
        return Value::FromEnum(type, *v);
    }
    if (&type == &TypeOfVector2()) {
        auto f = ReadFloats(j, 2, ptr);
        return Value(Vector2(f[0], f[1]));
    }
    if (&type == &TypeOfVector3()) {
        auto f = ReadFloats(j, 3, ptr);
        return Value(Vector3(f[0], f[1], f[2]));
    }
    if (&type == &TypeOfVector4()) {
        auto f = ReadFloats(j, 4, ptr);
        return Value(Vector4(f[0], f[1], f[2], f[3]));
    }
    if (&type == &TypeOfQuaternion()) return ReadRotation(j, ptr);
    if (&type == &TypeOfColor()) {
        auto f = ReadFloats(j, 4, ptr);
        return Value(Color(f[0], f[1], f[2], f[3]));
    }
    if (&type == &Type::Of<Rect>()) {
        auto f = ReadFloats(j, 4, ptr);
        return Value::From(Rect(f[0], f[1], f[2], f[3]));
    }
    if (&type == &Type::Of<AnimationCurve>()) return ReadCurve(j, ptr);
    if (&type == &Type::Of<Sprite>()) return j.is_null() ? Value() : ReadSprite(j, ptr);
    if (&type == &Type::Of<SpriteAtlas>()) return ReadAtlas(j, ptr);
    if (&type == &Type::Of<AnimatorController>()) return ReadController(j, ptr);
    if (&type == &Type::Of<Font>()) return ReadFont(j, ptr);
    if (auto asset = Assets().types.find(&type); asset != Assets().types.end()) {
        if (j.is_null()) return Value();
        if (!j.is_string()) Fail(ptr, "expected the name of a " + type.Name());
        const std::string& text = j.get_ref<const std::string&>();
        Value v;
        // The registered callback signals a malformed text by throwing and an unknown one by a
        // null value; each gets its own message.
        try {
            v = asset->second.find(text);
        } catch (const std::exception& e) {
            Fail(ptr, type.Name() + " '" + text + "': " + e.what());
        }
        if (v.IsNull()) Fail(ptr, "no " + type.Name() + " '" + text + "'");
        // Lets the writer give back this exact text before it asks the registered name callback.
        if (auto p = BoxedPtr(v)) Remember(*p, text);
        return v;
    }
    if (PrefabIsRefType(type)) {
        if (j.is_null()) return Value();
        // Callers that read plain values pass an empty reader, so a Ref met there is a data error
        // and not a call of an empty function.
        if (!reader.readRef) Fail(ptr, "a Ref is not allowed here");
        return reader.readRef(j, type, ptr);
    }
    if (const Type* element = type.ElementType()) {
        if (!j.is_array()) Fail(ptr, "expected a list");
        // Each item starts from the element type's default and not from the item now at that
        // index. The writer prunes struct elements against the same default, so a left-out field
        // means the default.
        std::vector<Value> items;
        for (size_t i = 0; i < j.size(); ++i)
            items.push_back(
                ReadPrefabValue(j[i], *element, element->DefaultValue(), reader, ptr + "/" + std::to_string(i)));
        try {
            return type.MakeList(items);
        } catch (const std::exception& e) {
            Fail(ptr, e.what());
        }
    }
    if (IsStructWithFields(type)) {
        if (!j.is_object()) Fail(ptr, "expected an object of the fields of " + type.Name());
        // Fields the text does not name keep their present values: {"y":5} over a current {x:1,
        // y:2} gives {x:1, y:5}. A null current, or one of another type, is replaced by the type's
        // default.
        Value base = current;
        const auto* bp = BoxedPtr(base);
        if (!bp || base.GetType() != &type) {
            base = type.DefaultValue();
            bp = BoxedPtr(base);
        }
        // Works on a copy, since the boxed object may be shared with the value the caller passed
        // in.
        std::shared_ptr<void> copy = type.CopyOf(bp->get());
        // Fields in the order of the type's table, whatever the order of the text.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const PropertyInfo* p = type.FindProperty(it.key());
            if (!p || !p->IsSaved()) Fail(ptr + JsonPointerPart(it.key()), "unknown field of " + type.Name());
        }
        for (const PropertyInfo* p : PrefabPropertyOrder(type)) {
            const std::string& key = p->Name();
            if (!j.contains(key)) continue;
            const std::string at = ptr + JsonPointerPart(key);
            // Taken from the copy, so a nested struct is merged with what it holds now, including
            // changes made by the setters of earlier fields.
            Value now = p->GetValueAt(copy.get(), type);
            Value v = ReadPrefabValue(j.at(key), p->SavedType(), now, reader, at);
            try {
                // A setter may refuse a value by throwing; the message is then reported at the
                // pointer of that field.
                p->SetValueAt(copy.get(), type, v);
            } catch (const std::exception& e) {
                Fail(at, e.what());
            }
        }
        return Value::FromBoxed(type, std::shared_ptr<const void>(copy));
    }
    if (IsRecordClass(type)) {
        // A new record of the type's own defaults with the fields the text gives.
        if (j.is_null()) return Value();
        if (!j.is_object()) Fail(ptr, "expected an object of the fields of " + type.Name());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const PropertyInfo* p = type.FindProperty(it.key());
            if (!p || !p->IsSaved()) Fail(ptr + JsonPointerPart(it.key()), "unknown field of " + type.Name());
        }
        // The shared pointer takes ownership at once, so the record is freed if one of its fields
        // fails. Unlike a struct, it ignores current: {} gives a record of defaults.
        std::shared_ptr<IReflectable> record(type.CreateInstance());
        for (const PropertyInfo* p : PrefabPropertyOrder(type)) {
            const std::string& key = p->Name();
            if (!j.contains(key)) continue;
            const std::string at = ptr + JsonPointerPart(key);
            Value v = ReadPrefabValue(j.at(key), p->SavedType(), p->GetValue(*record), reader, at);
            try {
                p->SetValue(*record, v);
            } catch (const std::exception& e) {
                Fail(at, e.what());
            }
        }
        return Value(std::move(record));
    }
    Fail(ptr, "values of type " + type.FullName() + " have no saved form");
}

// The counterpart of ReadPrefabValue, with the cases in the same order. It writes structs and
// records in full; leaving out defaults is done with PrefabPrune, here for list elements only. A
// value without a form throws std::invalid_argument.
Json WritePrefabValue(const Value& v, const Type& type, const PrefabValueWriter& writer)
{
    if (&type == &TypeOfBool()) return v.To<bool>().value_or(false);
    if (&type == &TypeOfChar()) return v.IsNull() ? std::string() : v.ToString();
    if (IsIntegerType(type)) {
        // A uint64_t above the range of int64_t would not survive ToInt64, so it is written from
        // its own kind.
        if (v.GetKind() == Value::Kind::UInt64) return *v.TryGet<uint64_t>();
        return v.ToInt64().value_or(0);
    }
    if (&type == &TypeOfFloat()) return PrefabFloat(v.To<float>().value_or(0.0f));
    if (&type == &TypeOfDouble()) {
        const double d = v.To<double>().value_or(0.0);
        // Infinity and NaN keep their meaning as floats, so the cast loses nothing and the texts
        // are the same as for float.
        if (!std::isfinite(d)) return PrefabFloat(static_cast<float>(d));
        return d;
    }
    if (&type == &TypeOfString()) {
        if (v.IsNull()) return nullptr;
        return v.ToString();
    }
    if (type.IsEnum()) {
        const int64_t x = v.IsNull() ? 0 : v.ToInt64().value_or(0);
        // A single name is tried first, then a combination for flags enums. A combination text
        // that starts with a digit or a minus is a bare number, which the reader refuses, so it
        // ends in the exception here and not in a file that cannot be read.
        if (!type.EnumNameOf(x).empty()) return std::string(type.EnumNameOf(x));
        if (type.IsFlagsEnum()) {
            if (x == 0) return "";
            std::string text = type.EnumToString(x);
            if (!text.empty() && !(text[0] >= '0' && text[0] <= '9') && text[0] != '-') return text;
        }
        throw std::invalid_argument(std::to_string(x) + " is not a member of " + type.Name());
    }
    if (&type == &TypeOfVector2()) {
        auto x = v.To<Vector2>().value_or(Vector2());
        return Floats({x.x, x.y});
    }
    if (&type == &TypeOfVector3()) {
        auto x = v.To<Vector3>().value_or(Vector3());
        return Floats({x.x, x.y, x.z});
    }
    if (&type == &TypeOfVector4()) {
        auto x = v.To<Vector4>().value_or(Vector4());
        return Floats({x.x, x.y, x.z, x.w});
    }
    if (&type == &TypeOfQuaternion()) return WritePrefabRotation(v.To<Quaternion>().value_or(Quaternion::identity()));
    if (&type == &TypeOfColor()) {
        auto c = v.To<Color>().value_or(Color());
        return Floats({c.r, c.g, c.b, c.a});
    }
    if (&type == &Type::Of<Rect>()) {
        auto r = v.To<Rect>().value_or(Rect());
        return Floats({r.x, r.y, r.width, r.height});
    }
    if (&type == &Type::Of<AnimationCurve>()) return WriteCurve(v);
    if (&type == &Type::Of<Sprite>()) return WriteSprite(v);
    if (&type == &Type::Of<SpriteAtlas>()) return WriteAtlas(v);
    if (&type == &Type::Of<AnimatorController>()) return WriteController(v);
    if (&type == &Type::Of<Font>()) return WriteFont(v);
    if (auto asset = Assets().types.find(&type); asset != Assets().types.end()) {
        if (v.IsNull()) return nullptr;
        // The remembered text comes first, so an asset that can be named in several ways keeps the
        // name its prefab used. The callback serves assets that were not read from a prefab.
        if (auto p = BoxedPtr(v))
            if (auto* text = Remembered(p->get())) return *text;
        if (auto name = asset->second.name(v)) return *name;
        throw std::invalid_argument("the " + type.Name() + " has no name");
    }
    if (PrefabIsRefType(type)) {
        // Null becomes JSON null. A target that is not an Object has no place in a tree, so it
        // throws; for the others the writer's callback makes the form.
        IReflectable* target = v.AsReflectable();
        if (!target) return nullptr;
        auto* obj = dynamic_cast<Object*>(target);
        if (!obj) throw std::invalid_argument("holds an object that is not an engine object");
        return writer.writeRef(*obj);
    }
    if (const Type* element = type.ElementType()) {
        Json out = Json::array();
        const auto* p = BoxedPtr(v);
        // A value that holds no list is written as an empty one, so the two read back alike.
        if (!p) return out;
        // Struct elements leave out what equals the element default: with a default of {a:1, b:0},
        // the element {a:1, b:5} is written as {"b":5}, and a default element as {}. Other
        // elements get a null base and stay whole.
        const Json base =
            IsStructWithFields(*element) ? WritePrefabValue(element->DefaultValue(), *element, writer) : Json();
        for (size_t i = 0; i < type.ListCount(p->get()); ++i)
            out.push_back(PrefabPrune(WritePrefabValue(type.ListItem(p->get(), i), *element, writer), base));
        return out;
    }
    if (IsStructWithFields(type)) {
        Value value = v;
        // A null value, or one of another type, is written as the type's default, the same
        // stand-by the reader uses.
        if (!BoxedPtr(value) || value.GetType() != &type) value = type.DefaultValue();
        const void* obj = BoxedPtr(value)->get();
        Json out = Json::object();
        for (const PropertyInfo* p : PrefabPropertyOrder(type)) {
            try {
                out[p->Name()] = WritePrefabValue(p->GetValueAt(obj, type), p->SavedType(), writer);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(p->Name() + ": " + e.what());
            }
        }
        return out;
    }
    if (IsRecordClass(type)) {
        // A missing record is written as null, which the reader gives back as null, and stays
        // distinct from a record with all its defaults.
        const std::shared_ptr<IReflectable> record = v.AsObject();
        if (!record) return nullptr;
        Json out = Json::object();
        for (const PropertyInfo* p : PrefabPropertyOrder(type)) {
            try {
                out[p->Name()] = WritePrefabValue(p->GetValue(*record), p->SavedType(), writer);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(p->Name() + ": " + e.what());
            }
        }
        return out;
    }
    throw std::invalid_argument("values of type " + type.FullName() + " have no saved form");
}

} // namespace detail

// The built-in forms are looked up first, so registering a type such as Font or Sprite does not
// change how it is read or written.
void PrefabJson::RegisterAssetType(const Type& type, FindAsset find, NameAsset name)
{
    detail::Assets().types[&type] = {std::move(find), std::move(name)};
}

// The answer can turn from false to true when an asset type is registered, so ask after the
// registrations are done.
bool PrefabJson::HasForm(const Type& type)
{
    return detail::PrefabValueHasForm(type);
}

} // namespace Engine
