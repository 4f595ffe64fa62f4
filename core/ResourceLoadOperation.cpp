/*
 * Loads an asset through one loader shared by all operations. Update obtains the request and
 * IsDone then follows it, so an operation that was never updated is not done.
 */
#include "core/ResourceLoadOperation.h"

#include "engine/Log.h"

namespace {
using Loader = AsyncController::ResourceLoadOperation::Loader;
using Request = AsyncController::ResourceLoadOperation::Request;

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
} // namespace

// Must run before the first Update that should use this loader; the swap takes no lock.
void AsyncController::ResourceLoadOperation::SetLoader(Loader loader)
{
    CurrentLoader() = std::move(loader);
}

bool AsyncController::ResourceLoadOperation::IsDone() const
{
    return request && request->IsDone();
}

bool AsyncController::ResourceLoadOperation::Update()
{
    const Loader& loader = CurrentLoader();
    if (loader) request = loader(assetPath, assetType);
    if (!request) {
        Engine::Debug::LogWarning("No resource loader for " + assetPath);
        request = std::make_shared<MissingRequest>(assetType);
    }
    return false;
}

std::string AsyncController::ResourceLoadOperation::ToString() const
{
    return "(ResourceLoadOperation assetPath=\"" + assetPath + "\")";
}
