#include "engine/Resources.h"

#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Time.h"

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

bool SpriteAtlas::Contains(const std::string& n) const
{
    return std::find(sprites_.begin(), sprites_.end(), n) != sprites_.end();
}

namespace {
struct ResourceState {
    std::string content = "content";
    std::map<std::string, std::shared_ptr<TextAsset>> texts;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::vector<std::shared_ptr<ResourceRequest>> requests;
    Subscription frameHook;
};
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
    if (path.size() > 1 && path[1] == ':') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view part(path.data() + start, slash - start);
        if (part.empty() || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

bool ReadFile(const fs::path& p, std::vector<uint8_t>& out)
{
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

fs::path Root()
{
    return fs::path(S().content) / "Resources";
}

std::shared_ptr<TextAsset> ReadText(const std::string& path)
{
    if (!SafeRelative(path)) return nullptr;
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

std::shared_ptr<SpriteAtlas> ReadAtlas(const std::string& path)
{
    if (!SafeRelative(path)) return nullptr;
    std::vector<uint8_t> bytes;
    if (!ReadFile(Root() / (path + ".spriteatlas.json"), bytes)) return nullptr;
    try {
        auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
        const nlohmann::json& list = j.is_object() ? j.at("sprites") : j;
        std::vector<std::string> names;
        for (auto& e : list) names.push_back(e.get<std::string>());
        return std::make_shared<SpriteAtlas>(fs::path(path).filename().string(), std::move(names));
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
    if (asset) cache[path] = asset;
    return asset;
}

} // namespace

std::shared_ptr<ResourceRequest> Resources::Request(const std::string& path, bool atlas)
{
    auto& s = S();
    if (!s.frameHook)
        s.frameHook = EngineLoop::AddFrameCallback(FramePhase::FrameBegin, [] { Resources::AdvanceAsync(); });
    auto r = std::make_shared<ResourceRequest>();
    r->path_ = path;
    r->wantAtlas_ = atlas;
    r->startFrame_ = Time::frameCount();
    s.requests.push_back(r);
    return r;
}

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
    return Request(path, false);
}
std::shared_ptr<ResourceRequest> Resources::LoadSpriteAtlasAsync(const std::string& path)
{
    return Request(path, true);
}

void Resources::AdvanceAsync()
{
    auto& s = S();
    auto pending = s.requests;
    int32_t frame = Time::frameCount();
    for (auto& r : pending) {
        if (r->done_ || r->startFrame_ >= frame) continue;
        if (r->wantAtlas_)
            r->atlas_ = LoadSpriteAtlas(r->path_);
        else
            r->asset_ = Load(r->path_);
        r->done_ = true;
        s.requests.erase(std::remove(s.requests.begin(), s.requests.end(), r), s.requests.end());
        try {
            r->completed.Raise(*r);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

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

void Resources::Reset()
{
    auto& s = S();
    s.texts.clear();
    s.atlases.clear();
    s.requests.clear();
}

} // namespace Engine
