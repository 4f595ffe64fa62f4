/*
 * Loads text assets, sprite atlases and prefabs by relative path and shares them through caches in
 * one process-wide state object, reached through S(). A synchronous load looks in its cache first
 * and reads the disk on a miss. An asynchronous load only queues a request; a callback at the
 * start of a later frame runs the matching synchronous load and then raises the request's event.
 * Prefabs take their own route, which records the paths under construction so that a nesting cycle
 * ends in an error instead of endless recursion. No lock guards the shared state, so callers must
 * not use it from several threads at once.
 */
#include "engine/Resources.h"

#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/PrefabJson.h"
#include "engine/Time.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace Engine {

std::string TextAsset::text() const
{
    size_t skip = 0;
    if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) skip = 3;
    return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(skip), bytes_.end());
}

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::string> sprites)
    : SpriteAtlas(std::move(name), std::move(sprites), {}, nullptr)
{
}

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::string> sprites, std::vector<SpriteGeometry> geometry,
                         std::shared_ptr<Texture2D> texture)
    : name_(std::move(name)), sprites_(std::move(sprites)), geometry_(std::move(geometry)), texture_(std::move(texture))
{
    // GetSprite indexes geometry_ by a name's position, so both lists must have the same length.
    // Three names with one geometry leave the last two with the default; surplus geometries are
    // dropped.
    geometry_.resize(sprites_.size());
    if (!texture_) {
        // Without a given texture, the size is the furthest right and top edge of the rectangles,
        // rounded up and at least 1 x 1. Right edges at 100.5 and 64 give a width of 101.
        float w = 1.0f, h = 1.0f;
        for (const auto& g : geometry_) {
            w = std::max(w, g.rect.xMax());
            h = std::max(h, g.rect.yMax());
        }
        texture_ =
            std::make_shared<Texture2D>(static_cast<int32_t>(Mathf::Ceil(w)), static_cast<int32_t>(Mathf::Ceil(h)));
        texture_->SetName(name_);
        texture_->SetReadable(false);
    }
}

bool SpriteAtlas::Contains(const std::string& n) const
{
    return std::find(sprites_.begin(), sprites_.end(), n) != sprites_.end();
}

// Sprites are made on the first request and kept in made_, which is mutable so that this const
// method can fill it. If a name is listed twice, the search stops at the first entry and uses that
// geometry.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& n) const
{
    auto made = made_.find(n);
    if (made != made_.end()) return made->second;
    auto it = std::find(sprites_.begin(), sprites_.end(), n);
    if (it == sprites_.end()) return nullptr;
    auto sprite = std::make_shared<Sprite>(n, texture_, geometry_[static_cast<size_t>(it - sprites_.begin())]);
    made_.emplace(n, sprite);
    return sprite;
}

Ref<GameObject> ResourceRequest::prefab() const
{
    return prefab_;
}

namespace {
struct ResourceState {
    std::string content = "content";
    std::map<std::string, std::shared_ptr<TextAsset>> texts;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    // Requests still waiting to be loaded; AdvanceAsync removes each one as it completes.
    std::vector<std::shared_ptr<ResourceRequest>> requests;
    std::map<std::string, Resources::PrefabRecipe> prefabRecipes;
    // Templates built so far, by path. An entry whose Ref has become empty is built again on the
    // next load.
    std::map<std::string, Ref<GameObject>> prefabs;
    // Used as a stack: the outermost prefab comes first, the one being built now last.
    std::vector<std::string> prefabsBeingBuilt;
    Subscription frameHook;
};
// The state is created on first use and never deleted, so calls made while other static objects
// are being set up or torn down still find it alive.
ResourceState& S()
{
    static ResourceState* s = new ResourceState();
    return *s;
}

// A relative path without ".." or empty segments; false otherwise.
bool SafeRelative(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    // Refuses drive prefixes such as "C:".
    if (path.size() > 1 && path[1] == ':') return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2, finds an empty segment and refuses the path.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view part(path.data() + start, slash - start);
        if (part.empty() || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The error_code overload turns file system errors into false instead of an exception. An empty
// file is a success with no bytes.
bool ReadFile(const fs::path& p, std::vector<uint8_t>& out)
{
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Computed on each call, so a change of content folder applies to the next read.
fs::path Root()
{
    return fs::path(S().content) / "Resources";
}

std::shared_ptr<TextAsset> ReadText(const std::string& path)
{
    if (!SafeRelative(path)) return nullptr;
    // The empty last entry lets a path that already has its extension match, but only after the
    // others: "Data/a.csv" is first tried as "Data/a.csv.json".
    static const char* exts[] = {".json", ".txt", ".bytes", ".csv", ".xml", ""};
    for (const char* ext : exts) {
        std::vector<uint8_t> bytes;
        if (ReadFile(Root() / (path + ext), bytes)) {
            std::string name = fs::path(path).filename().string();
            return std::make_shared<TextAsset>(name, std::move(bytes));
        }
    }
    return nullptr;
}

// A list of n numbers, or the fallback when the member is absent.
template <class V> V Numbers(const nlohmann::json& e, const char* key, V fallback, size_t n)
{
    if (!e.contains(key)) return fallback;
    const auto& a = e.at(key);
    if (!a.is_array() || a.size() != n)
        throw std::runtime_error(std::string("'") + key + "' needs " + std::to_string(n) + " numbers");
    // Four slots fit the largest result, so n must not exceed 4 and must suit V: 4 for Rect and
    // Vector4, 2 for Vector2. An element that is not a number makes get throw, which ReadAtlas
    // catches.
    float v[4] = {};
    for (size_t i = 0; i < n; ++i) v[i] = a.at(i).get<float>();
    if constexpr (std::is_same_v<V, Rect>)
        return Rect(v[0], v[1], v[2], v[3]);
    else if constexpr (std::is_same_v<V, Vector4>)
        return Vector4(v[0], v[1], v[2], v[3]);
    else
        return Vector2(v[0], v[1]);
}

SpriteGeometry ReadGeometry(const nlohmann::json& e)
{
    // Each member's current value is passed as its own fallback, so absent keys keep the defaults
    // of SpriteGeometry.
    SpriteGeometry g;
    g.rect = Numbers(e, "rect", g.rect, 4);
    g.border = Numbers(e, "border", g.border, 4);
    g.padding = Numbers(e, "padding", g.padding, 4);
    g.pivot = Numbers(e, "pivot", g.pivot, 2);
    g.pixelsPerUnit = e.value("pixelsPerUnit", g.pixelsPerUnit);
    return g;
}

// An atlas loads whole or not at all: one bad entry throws, and the handler logs it and returns
// nullptr. A refused path or a missing file returns nullptr without a log.
std::shared_ptr<SpriteAtlas> ReadAtlas(const std::string& path)
{
    if (!SafeRelative(path)) return nullptr;
    std::vector<uint8_t> bytes;
    if (!ReadFile(Root() / (path + ".spriteatlas.json"), bytes)) return nullptr;
    try {
        auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
        const nlohmann::json& list = j.is_object() ? j.at("sprites") : j;
        if (!list.is_array()) throw std::runtime_error("the sprite list is not a list");
        std::vector<std::string> names;
        std::vector<SpriteGeometry> geometry;
        for (auto& e : list) {
            if (e.is_string()) {
                names.push_back(e.get<std::string>());
                // A plain name still adds a default geometry, which keeps both lists aligned by
                // index.
                geometry.emplace_back();
            } else {
                names.push_back(e.at("name").get<std::string>());
                geometry.push_back(ReadGeometry(e));
            }
        }
        std::string atlasName = fs::path(path).filename().string();
        // Left null when the file describes no texture; the SpriteAtlas constructor then makes one
        // from the rectangles.
        std::shared_ptr<Texture2D> texture;
        if (j.is_object() && j.contains("texture")) {
            const auto& t = j.at("texture");
            texture = std::make_shared<Texture2D>(ReadInteger<int32_t>(t.at("width"), "width"),
                                                  ReadInteger<int32_t>(t.at("height"), "height"));
            texture->SetName(t.value("name", atlasName));
            texture->SetReadable(false);
        }
        return std::make_shared<SpriteAtlas>(atlasName, std::move(names), std::move(geometry), std::move(texture));
    } catch (const std::exception& e) {
        Debug::LogError("Sprite atlas '" + path + "' is malformed: " + e.what());
        return nullptr;
    }
}

// The asset cached under path, else the one read now (cached when it was found).
template <class Cache, class Read> auto Cached(Cache& cache, const std::string& path, Read read)
{
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto asset = read(path);
    // A failed read is not remembered, so a file added later is found by the next call.
    if (asset) cache[path] = asset;
    return asset;
}

} // namespace

std::shared_ptr<ResourceRequest> Resources::Request(const std::string& path, ResourceRequest::Kind kind)
{
    auto& s = S();
    // The frame callback is subscribed once, by the first request, and serves all later ones.
    if (!s.frameHook)
        s.frameHook = EngineLoop::AddFrameCallback(FramePhase::FrameBegin, [] { Resources::AdvanceAsync(); });
    auto r = std::make_shared<ResourceRequest>();
    r->path_ = path;
    r->kind_ = kind;
    // AdvanceAsync skips requests stamped with the current frame: one made in frame 7 loads in
    // frame 8 at the earliest.
    r->startFrame_ = Time::frameCount();
    s.requests.push_back(r);
    return r;
}

// Assets already cached stay as they are; only later reads use the new folder.
void Resources::SetContentFolder(const std::string& folder)
{
    S().content = folder;
}
std::string Resources::ContentFolder()
{
    return S().content;
}

std::shared_ptr<TextAsset> Resources::Load(const std::string& path)
{
    return Cached(S().texts, path, ReadText);
}

std::optional<std::string> Resources::LoadText(const std::string& path)
{
    auto a = Load(path);
    if (!a) return std::nullopt;
    return a->text();
}

// Returns a copy, so changes to it do not reach the cached asset.
std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path)
{
    auto a = Load(path);
    if (!a) return std::nullopt;
    return a->bytes();
}

std::shared_ptr<SpriteAtlas> Resources::LoadSpriteAtlas(const std::string& path)
{
    return Cached(S().atlases, path, ReadAtlas);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path)
{
    return Request(path, ResourceRequest::Kind::Text);
}
std::shared_ptr<ResourceRequest> Resources::LoadSpriteAtlasAsync(const std::string& path)
{
    return Request(path, ResourceRequest::Kind::Atlas);
}

void Resources::RegisterPrefab(const std::string& path, PrefabRecipe recipe)
{
    auto& s = S();
    // Forgets the template built earlier, so the next load uses the new recipe, or the file once
    // the recipe is removed.
    s.prefabs.erase(path);
    if (recipe)
        s.prefabRecipes[path] = std::move(recipe);
    else
        s.prefabRecipes.erase(path);
}

// Checks existence only: a prefab file with bad data still counts. Recipe paths are looked up
// before the path check, so they need not be valid file paths.
bool Resources::HasPrefab(const std::string& path)
{
    if (S().prefabRecipes.contains(path)) return true;
    std::error_code ec;
    return SafeRelative(path) && fs::is_regular_file(Root() / (path + ".json"), ec);
}

// Tries the built template first, then the cycle check, then the recipe, then the file. Nested
// prefabs may re-enter this function, so the path must be on the building stack before a recipe or
// the file reader runs.
Ref<GameObject> detail::LoadPrefabForNesting(const std::string& path, std::string& error)
{
    auto& s = S();
    error.clear();
    auto built = s.prefabs.find(path);
    if (built != s.prefabs.end() && built->second) return built->second;
    auto& building = s.prefabsBeingBuilt;
    // The message starts at the first occurrence of the path. With X, A and B being built, a
    // request for A gives "nesting cycle: A > B > A" and leaves X out.
    if (auto first = std::find(building.begin(), building.end(), path); first != building.end()) {
        error = "nesting cycle:";
        for (auto it = first; it != building.end(); ++it) error += " " + *it + " >";
        error += " " + path;
        return {};
    }
    building.push_back(path);
    // Pops the path on every way out, early returns and exceptions included; a path left behind
    // would make its next load look like a cycle.
    struct Done {
        std::vector<std::string>& building;
        ~Done() { building.pop_back(); }
    } done{building};
    Ref<GameObject> prefab;
    auto recipe = s.prefabRecipes.find(path);
    if (recipe != s.prefabRecipes.end()) {
        try {
            prefab = recipe->second();
        } catch (const std::exception& e) {
            error = "Prefab recipe " + path + ": " + e.what();
            return {};
        }
    } else {
        std::vector<uint8_t> bytes;
        // The error stays empty here, which tells callers that the path has no prefab rather than
        // a broken one.
        if (!SafeRelative(path) || !ReadFile(Root() / (path + ".json"), bytes)) return {};
        // Going through TextAsset strips a leading byte-order mark before the JSON is parsed.
        TextAsset file(path, std::move(bytes));
        prefab = PrefabJson::Read(file.text(), path + ".json", &error);
    }
    if (prefab) s.prefabs[path] = prefab;
    return prefab;
}

// Logs whatever error the build left; a path without a prefab leaves none and so stays silent.
Ref<GameObject> Resources::LoadPrefab(const std::string& path)
{
    std::string error;
    Ref<GameObject> prefab = detail::LoadPrefabForNesting(path, error);
    if (!error.empty()) Debug::LogError(error);
    return prefab;
}

std::optional<std::string> Resources::PrefabPathOf(const GameObject& prefab)
{
    for (const auto& [path, built] : S().prefabs)
        if (built.Get() == &prefab) return path;
    return std::nullopt;
}

std::optional<std::string> Resources::SpriteAtlasPathOf(const SpriteAtlas& atlas)
{
    for (const auto& [path, cached] : S().atlases)
        if (cached.get() == &atlas) return path;
    return std::nullopt;
}

// Different atlases can use the same sprite name, so the object's address decides. As a side
// effect, GetSprite may create the same-named sprite of an atlas that had not made it yet.
std::optional<std::string> Resources::SpriteAtlasPathOf(const Sprite& sprite)
{
    for (const auto& [path, cached] : S().atlases)
        if (cached->Contains(sprite.name()) && cached->GetSprite(sprite.name()).get() == &sprite) return path;
    return std::nullopt;
}

std::shared_ptr<ResourceRequest> Resources::LoadPrefabAsync(const std::string& path)
{
    return Request(path, ResourceRequest::Kind::Prefab);
}

void Resources::AdvanceAsync()
{
    auto& s = S();
    // Works on a copy because the loop erases from the queue and completion handlers may add
    // requests to it.
    auto pending = s.requests;
    int32_t frame = Time::frameCount();
    for (auto& r : pending) {
        if (r->done_ || r->startFrame_ >= frame) continue;
        switch (r->kind_) {
        case ResourceRequest::Kind::Text:
            r->asset_ = Load(r->path_);
            break;
        case ResourceRequest::Kind::Atlas:
            r->atlas_ = LoadSpriteAtlas(r->path_);
            break;
        case ResourceRequest::Kind::Prefab:
            r->prefab_ = LoadPrefab(r->path_);
            break;
        }
        // Marked done and taken off the queue before the event, so handlers see a finished
        // request. A load that found nothing also completes, with an empty result.
        r->done_ = true;
        s.requests.erase(std::remove(s.requests.begin(), s.requests.end(), r), s.requests.end());
        // Caught per request, so one throwing handler does not hold up the others.
        try {
            r->completed.Raise(*r);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

// Searches by pointer because an asset does not know its path. A null argument removes nothing, as
// nulls are never cached.
void Resources::UnloadAsset(const std::shared_ptr<TextAsset>& asset)
{
    auto& t = S().texts;
    for (auto it = t.begin(); it != t.end();) it = it->second == asset ? t.erase(it) : std::next(it);
}

void Resources::UnloadAsset(const std::shared_ptr<SpriteAtlas>& atlas)
{
    auto& t = S().atlases;
    for (auto it = t.begin(); it != t.end();) it = it->second == atlas ? t.erase(it) : std::next(it);
}

// A use count of 1 means that only the cache holds the asset. Sprites are given the texture and
// not the atlas, so an atlas can be dropped while its sprites are in use; loading it again makes
// new sprite objects. Prefabs are left alone.
size_t Resources::UnloadUnusedAssets()
{
    size_t n = 0;
    auto& s = S();
    for (auto it = s.texts.begin(); it != s.texts.end();)
        if (it->second.use_count() == 1) {
            it = s.texts.erase(it);
            ++n;
        } else
            ++it;
    for (auto it = s.atlases.begin(); it != s.atlases.end();)
        if (it->second.use_count() == 1) {
            it = s.atlases.erase(it);
            ++n;
        } else
            ++it;
    return n;
}

size_t Resources::CachedCount()
{
    return S().texts.size() + S().atlases.size();
}

// Keeps the recipes, the content folder and the frame callback. Requests cleared from the queue
// are not picked up by later frames.
void Resources::Reset()
{
    auto& s = S();
    s.texts.clear();
    s.atlases.clear();
    s.prefabs.clear();
    s.requests.clear();
}

} // namespace Engine
