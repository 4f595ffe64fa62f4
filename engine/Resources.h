#pragma once
// Resources: read-only assets from the content folder's "Resources/" tree, by path without
// extension ("Data/Common/LevelData" finds "Resources/Data/Common/LevelData.json").
//
// Text assets: the first existing file of <path>.json, .txt, .bytes, .csv, .xml, or <path> itself.
// Sprite atlases: <path>.spriteatlas.json, either a JSON list of sprite names or an object with a
// "sprites" list. An entry of the list is a name, or an object with "name" and optionally "rect"
// [x, y, w, h], "border" and "padding" [left, bottom, right, top] (pixels), "pivot" [x, y]
// (normalised) and "pixelsPerUnit"; a name alone is a 100 x 100 sprite with a centred pivot. An
// optional "texture" object gives the atlas texture's "name", "width" and "height" (default: the
// atlas name and the extent of the rectangles).
// Loaded assets are cached; callers share them (std::shared_ptr). UnloadAsset drops an asset from
// the cache (holders keep theirs); UnloadUnusedAssets drops every cached asset nobody else holds.
// Paths are relative: absolute paths and ".." segments are refused (nothing is loaded).
// A missing asset loads as nullptr; nothing is logged (callers decide).
//
// Prefabs: the template of a path is built the first time the path is loaded, by the recipe
// registered under the path (a function making it with GameObject::CreatePrefab), else from the
// prefab file "<path>.json" (engine/PrefabJson.h; a recipe wins over a file of the same path);
// later loads give the same template while it lives. A prefab file with bad data is refused
// whole with one logged error naming the file and the JSON pointer. Recipes stay registered across
// EngineLoop::Reset; the built templates do not.
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class TextAsset {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& name() const { return name_; }
    // The bytes as UTF-8 text, without a leading byte-order mark.
    std::string text() const;
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    int64_t dataSize() const { return static_cast<int64_t>(bytes_.size()); }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
};

class SpriteAtlas {
public:
    // Sprites of default geometry on a texture named after the atlas.
    SpriteAtlas(std::string name, std::vector<std::string> sprites);
    // geometry: one per sprite name; texture: nullptr for one named after the atlas.
    SpriteAtlas(std::string name, std::vector<std::string> sprites, std::vector<SpriteGeometry> geometry,
                std::shared_ptr<Texture2D> texture);
    const std::string& name() const { return name_; }
    int32_t spriteCount() const { return static_cast<int32_t>(sprites_.size()); }
    const std::vector<std::string>& GetSpriteNames() const { return sprites_; }
    bool Contains(const std::string& spriteName) const;
    // The sprite of that name (the same object on every call), or nullptr.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::string name_;
    std::vector<std::string> sprites_;
    std::vector<SpriteGeometry> geometry_;
    std::shared_ptr<Texture2D> texture_;
    mutable std::map<std::string, std::shared_ptr<Sprite>> made_;
};

// An asynchronous load: done in a later frame (at that frame's FrameBegin phase), never inside
// the call. Yield it from a routine to wait for it.
class ResourceRequest : public IEnumerator {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded text asset (nullptr while loading or when missing).
    std::shared_ptr<TextAsset> asset() const { return asset_; }
    std::shared_ptr<SpriteAtlas> atlas() const { return atlas_; }
    // The loaded prefab (empty while loading or when no recipe has the path).
    Ref<GameObject> prefab() const;
    const std::string& path() const { return path_; }
    Event<ResourceRequest&> completed;

    const YieldInstruction& Current() const override { return none_; }
    bool MoveNext() override { return !done_; }
    void Reset() override {}

private:
    friend class Resources;
    std::string path_;
    enum class Kind { Text, Atlas, Prefab };
    Kind kind_ = Kind::Text;
    bool done_ = false;
    int32_t startFrame_ = 0;
    std::shared_ptr<TextAsset> asset_;
    std::shared_ptr<SpriteAtlas> atlas_;
    Ref<GameObject> prefab_;
    YieldInstruction none_;
};

class Resources {
public:
    // The content folder; assets come from <folder>/Resources.
    static void SetContentFolder(const std::string& folder);
    static std::string ContentFolder();

    static std::shared_ptr<TextAsset> Load(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    static std::shared_ptr<SpriteAtlas> LoadSpriteAtlas(const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadSpriteAtlasAsync(const std::string& path);
    // A recipe returns a new template made with GameObject::CreatePrefab (or an empty Ref).
    using PrefabRecipe = std::function<Ref<GameObject>()>;
    // Registers (or replaces) the recipe of a path; an empty recipe removes the path's recipe.
    static void RegisterPrefab(const std::string& path, PrefabRecipe recipe);
    // Whether a recipe or a prefab file has the path.
    static bool HasPrefab(const std::string& path);
    // The template of the path, built on first use; empty when no recipe or file has the path or
    // building it failed (logged).
    static Ref<GameObject> LoadPrefab(const std::string& path);
    // The path a template was loaded from (nullopt for any other object).
    static std::optional<std::string> PrefabPathOf(const GameObject& prefab);
    // The path of a cached sprite atlas: the atlas itself, or the one a sprite came from.
    static std::optional<std::string> SpriteAtlasPathOf(const SpriteAtlas& atlas);
    static std::optional<std::string> SpriteAtlasPathOf(const Sprite& sprite);
    static std::shared_ptr<ResourceRequest> LoadPrefabAsync(const std::string& path);

    static void UnloadAsset(const std::shared_ptr<TextAsset>& asset);
    static void UnloadAsset(const std::shared_ptr<SpriteAtlas>& atlas);
    // Returns how many cached assets were dropped.
    static size_t UnloadUnusedAssets();
    static size_t CachedCount();

    // Engine side.
    static void AdvanceAsync();
    static void Reset();

private:
    static std::shared_ptr<ResourceRequest> Request(const std::string& path, ResourceRequest::Kind kind);
};

namespace detail {
// LoadPrefab for a prefab that another one nests or names: nothing is logged; a failure leaves
// its text in error (empty when the path simply has no prefab). A prefab already being built
// further up (a nesting cycle) is refused.
Ref<GameObject> LoadPrefabForNesting(const std::string& path, std::string& error);
} // namespace detail

} // namespace Engine
