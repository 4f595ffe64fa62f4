#pragma once
// ModelLoaderHelperBinder: feeds a model name (path) and optionally a material name (materialPath)
// from the nearest data context into the ModelLoaderHelper of its object. With assetRootPath the
// model path is "<assetRootPath>/<value>". An empty bound model name is ignored.
#include <memory>
#include <string>
#include <vector>

#include "databinding/IBinding.h"
#include "databinding/IDataContext.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Value.h"

class ModelLoaderHelper;

class ModelLoaderHelperBinder : public Engine::Cloneable<ModelLoaderHelperBinder, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ModelLoaderHelperBinder)

    ModelLoaderHelperBinder() = default;
    ModelLoaderHelperBinder(const ModelLoaderHelperBinder& other);

    std::string path;
    std::string materialPath;
    std::string assetRootPath;
    Engine::Ref<ModelLoaderHelper> target;
    std::vector<std::shared_ptr<Corvane::DataBinding::IBinding>> bindings;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;

    // Binding targets (write-only; reading gives null).
    void SetModelPath(const Engine::Value& value);
    void SetModelMaterialName(const Engine::Value& value);

protected:
    void Start() override;
    void OnDestroy() override;
};
