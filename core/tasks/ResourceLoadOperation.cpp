/*
 * Starts a resource load on the operation's first Update and answers later questions from the
 * request it got back. An installed loader takes precedence over the engine's resources, and a
 * load that yields no request is replaced by one that is already done. Assets travel as untyped
 * pointers together with their type, which GetAsset compares before casting back.
 */
#include "core/tasks/ResourceLoadOperation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
using Loader = AsyncController::ResourceLoadOperation::Loader;
using Request = AsyncController::ResourceLoadOperation::Request;

// An empty loader means the engine's resources are used.
Loader& CurrentLoader()
{
    static Loader loader;
    return loader;
}

// A load that nothing can serve: done at once, without an asset.
class MissingRequest final : public Request {
public:
    explicit MissingRequest(std::type_index type) : type_(type) {}
    bool IsDone() const override { return true; }
    std::shared_ptr<void> Asset() const override { return nullptr; }
    std::type_index AssetType() const override { return type_; }

private:
    std::type_index type_;
};
using PrefabRef = Engine::Ref<Engine::GameObject>;

// A load through the engine's resources: text assets, sprite atlases and prefabs (as a
// Ref<GameObject> to the template).
class EngineRequest final : public Request {
public:
    EngineRequest(std::shared_ptr<Engine::ResourceRequest> request, std::type_index type)
        : request_(std::move(request)), type_(type)
    {
    }
    bool IsDone() const override { return request_->isDone(); }
    // The object returned must really be of type_, because GetAsset casts the untyped pointer on
    // the strength of AssetType alone.
    std::shared_ptr<void> Asset() const override
    {
        if (type_ == std::type_index(typeid(Engine::SpriteAtlas))) return request_->atlas();
        if (type_ == std::type_index(typeid(PrefabRef))) {
            // Without this check a missing prefab would come back as a non-null pointer to an
            // empty reference, and a caller testing GetAsset for null would take it as loaded.
            if (!request_->prefab()) return nullptr;
            return std::make_shared<PrefabRef>(request_->prefab());
        }
        return request_->asset();
    }
    std::type_index AssetType() const override { return type_; }

private:
    std::shared_ptr<Engine::ResourceRequest> request_;
    std::type_index type_;
};

std::shared_ptr<Request> EngineLoad(const std::string& path, std::type_index type)
{
    std::shared_ptr<Engine::ResourceRequest> request;
    if (type == std::type_index(typeid(Engine::TextAsset)))
        request = Engine::Resources::LoadAsync(path);
    else if (type == std::type_index(typeid(Engine::SpriteAtlas)))
        request = Engine::Resources::LoadSpriteAtlasAsync(path);
    else if (type == std::type_index(typeid(PrefabRef)))
        request = Engine::Resources::LoadPrefabAsync(path);
    // Also reached for a type that none of the branches above handles, as request then stays null.
    if (!request) {
        Engine::Debug::LogWarning("Can not load " + path + " as " + type.name());
        return nullptr;
    }
    return std::make_shared<EngineRequest>(std::move(request), type);
}
} // namespace

void AsyncController::ResourceLoadOperation::SetLoader(Loader loader)
{
    // Affects operations whose first Update is still to come; started ones keep the request they
    // have.
    CurrentLoader() = std::move(loader);
}

bool AsyncController::ResourceLoadOperation::IsDone() const
{
    // False before the first Update as well, so a routine that yields the operation early keeps
    // waiting.
    return request && request->IsDone();
}

bool AsyncController::ResourceLoadOperation::Update()
{
    const Loader& loader = CurrentLoader();
    request = loader ? loader(assetPath, assetType) : EngineLoad(assetPath, assetType);
    // The controller drops the operation after this call, so with a null request IsDone would stay
    // false and a waiting routine would never resume.
    if (!request) request = std::make_shared<MissingRequest>(assetType); // nothing to wait for
    return false;
}

std::string AsyncController::ResourceLoadOperation::ToString() const
{
    return "(ResourceLoadOperation assetPath=\"" + assetPath + "\")";
}
