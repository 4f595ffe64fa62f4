#pragma once
// ModelLoaderHelper: shows one model (a prefab registered with Engine::Resources) under its
// object, chosen by resource path, optionally with one of a set of named materials. Changing
// ModelName replaces the model, at once or (asyncMode, on an active object) through
// AsyncController. Two asynchronous changes each finish with their own DoChangeModel, so the
// model whose load completes last stays shown.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/AsyncController.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

class ModelLoaderHelper : public Engine::Cloneable<ModelLoaderHelper, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ModelLoaderHelper)

    bool asyncMode = false;
    Engine::Ref<Engine::Transform> pivort;
    bool enableMaterial = false;
    std::string renderLayerName = "Default";
    std::vector<std::shared_ptr<Engine::Material>> materials;
    std::map<std::string, std::shared_ptr<Engine::Material>> materialDic;
    Engine::Ref<Engine::GameObject> modelObject;
    Engine::Ref<Engine::Renderer> modelRender;
    std::string loadedModelName;
    std::string modelName;
    std::string materialName;

    const std::string& ModelName() const { return modelName; }
    // A different name is stored and the model refreshed; an equal one does nothing.
    void SetModelName(const std::string& value);
    const std::string& MaterialName() const { return materialName; }
    void SetMaterialName(const std::string& value);

    void ChangeModel(const std::string& name);
    Engine::Routine ChangeModelAsync(std::string name);
    // Replaces the shown model by an instance of the template (a missing template logs an error
    // and leaves nothing shown).
    void DoChangeModel(const std::string& name, const Engine::Ref<Engine::GameObject>& templateObject);
    void RefreshModel();
    void RefreshModelMaterial();
    // A prefab load of the path, added to AsyncController.
    std::shared_ptr<AsyncController::ResourceLoadOperation> LoadAssetAsync(const std::string& path);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void DestroyModel();
};
