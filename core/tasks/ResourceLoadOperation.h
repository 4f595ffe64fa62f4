#pragma once
// An asynchronous load of one resource by path and asset type, run by AsyncController.
// The load starts at the operation's first Update (the frame after it was added); IsDone follows
// the resource request; GetAsset<T>() gives the asset once done, or nullptr when it is missing or
// of another type.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/tasks/AsyncController.h"

class AsyncController::ResourceLoadOperation : public AsyncController::BaseOperation {
public:
    // What the operation needs of a started load.
    class Request {
    public:
        virtual ~Request() = default;
        virtual bool IsDone() const = 0;
        // The loaded asset (nullptr while loading or when missing) and its type.
        virtual std::shared_ptr<void> Asset() const = 0;
        virtual std::type_index AssetType() const = 0;
    };
    // Starts a load of path as type. By default loads go to Engine::Resources (Engine::TextAsset,
    // Engine::SpriteAtlas, and Engine::Ref<Engine::GameObject> for a registered prefab; other types
    // finish at once without an asset); tests may install their
    // own, and SetLoader(nullptr) goes back to the engine's.
    using Loader = std::function<std::shared_ptr<Request>(const std::string& path, std::type_index type)>;
    static void SetLoader(Loader loader);

    ResourceLoadOperation(std::string assetPath, std::type_index assetType)
        : assetPath(std::move(assetPath)), assetType(assetType)
    {
    }
    template <typename T> static std::shared_ptr<ResourceLoadOperation> Of(std::string assetPath)
    {
        return std::make_shared<ResourceLoadOperation>(std::move(assetPath), std::type_index(typeid(T)));
    }

    bool IsDone() const override;
    // Starts the load and answers false: the controller drops the operation after this frame.
    bool Update() override;
    std::string ToString() const override;

    template <typename T> std::shared_ptr<T> GetAsset() const
    {
        if (!request || !request->IsDone() || request->AssetType() != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(request->Asset());
    }
    const std::string& AssetPath() const { return assetPath; }
    bool Started() const { return request != nullptr; }

private:
    std::string assetPath;
    std::type_index assetType;
    std::shared_ptr<Request> request;
};
