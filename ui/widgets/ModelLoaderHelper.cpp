/*
 * Keeps one prefab instance under this object in step with modelName, and its material in step
 * with materialName. A new name goes through RefreshModel to the direct or the asynchronous
 * change, and both end in DoChangeModel, which swaps the instance and then applies material and
 * layer. modelName is the wanted model and loadedModelName the one last instantiated; they can
 * differ while a load is running.
 */
#include "ui/widgets/ModelLoaderHelper.h"

#include "core/tasks/ResourceLoadOperation.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ZANDREL_REFLECT(ModelLoaderHelper, Engine::Behaviour)
{
    setting("asyncMode", &ModelLoaderHelper::asyncMode);
    setting("pivort", &ModelLoaderHelper::pivort);
    setting("enableMaterial", &ModelLoaderHelper::enableMaterial);
    setting("renderLayerName", &ModelLoaderHelper::renderLayerName);
    prop("ModelName", &ModelLoaderHelper::ModelName, &ModelLoaderHelper::SetModelName);
    prop("MaterialName", &ModelLoaderHelper::MaterialName, &ModelLoaderHelper::SetMaterialName);
}

namespace {
using PrefabRef = Engine::Ref<Engine::GameObject>;

void SetLayerRecursively(Engine::Transform& t, int32_t layer)
{
    t.gameObject().SetLayer(layer);
    for (Engine::Transform* child : t.children()) SetLayerRecursively(*child, layer);
}
} // namespace

void ModelLoaderHelper::Awake()
{
    materialDic.clear();
    // emplace keeps the first entry, so of two materials with the same name the later one is
    // ignored.
    for (const auto& m : materials)
        if (m) materialDic.emplace(m->name(), m);
}

void ModelLoaderHelper::OnEnable()
{
    // Also runs on every later enabling; with the wanted model already shown, the change methods
    // return early and the instance is kept.
    RefreshModel();
}

void ModelLoaderHelper::SetModelName(const std::string& value)
{
    if (value == modelName) return;
    modelName = value;
    RefreshModel();
}

void ModelLoaderHelper::SetMaterialName(const std::string& value)
{
    if (value == materialName) return;
    materialName = value;
    RefreshModelMaterial();
}

// loadedModelName keeps its old value here, which is why the change methods test modelObject
// before comparing names.
void ModelLoaderHelper::DestroyModel()
{
    modelRender = nullptr;
    if (modelObject) Engine::Object::Destroy(modelObject);
    modelObject = nullptr;
}

void ModelLoaderHelper::RefreshModel()
{
    if (modelName.empty()) {
        DestroyModel();
        return;
    }
    // On an inactive object the model is loaded directly even in asyncMode.
    if (asyncMode && gameObject().activeInHierarchy())
        StartCoroutine(ChangeModelAsync(modelName));
    else
        ChangeModel(modelName);
}

void ModelLoaderHelper::ChangeModel(const std::string& name)
{
    if (name.empty()) {
        Engine::Debug::LogWarning("model name is null", this);
        return;
    }
    if (modelObject && loadedModelName == name) return;
    DoChangeModel(name, Engine::Resources::LoadPrefab(name));
}

// The name is taken by value because the coroutine outlives the call: a reference to modelName
// would show a later name after the yield.
Engine::Routine ModelLoaderHelper::ChangeModelAsync(std::string name)
{
    if (name.empty()) {
        Engine::Debug::LogWarning("model name is null", this);
        co_return;
    }
    if (modelObject && loadedModelName == name) co_return;
    std::shared_ptr<AsyncController::ResourceLoadOperation> request = LoadAssetAsync(name);
    co_yield std::static_pointer_cast<Engine::IEnumerator>(request);
    const std::shared_ptr<PrefabRef> loaded = request->GetAsset<PrefabRef>();
    // A load without a result is passed on as an empty reference, so DoChangeModel handles the
    // failure for both ways of loading.
    DoChangeModel(name, loaded ? *loaded : PrefabRef());
}

std::shared_ptr<AsyncController::ResourceLoadOperation> ModelLoaderHelper::LoadAssetAsync(const std::string& path)
{
    auto operation = AsyncController::ResourceLoadOperation::Of<PrefabRef>(path);
    AsyncController::Instance()->Add(operation);
    return operation;
}

void ModelLoaderHelper::DoChangeModel(const std::string& name, const Engine::Ref<Engine::GameObject>& templateObject)
{
    DestroyModel();
    if (!templateObject) {
        Engine::Debug::LogError("The template to create is missing: " + name, this);
        return;
    }
    Engine::Ref<Engine::GameObject> instance =
        Engine::Object::Instantiate(*templateObject, Engine::Ref<Engine::Transform>(&transform()), false);
    if (!instance) return;
    Engine::Transform& t = instance->transform();
    // The pivot supplies a world position only; rotation and scale are reset relative to the
    // parent in either case.
    if (pivort)
        t.SetPosition(pivort->position());
    else
        t.SetLocalPosition(Engine::Vector3::zero());
    t.SetLocalRotation(Engine::Quaternion::identity());
    t.SetLocalScale(Engine::Vector3::one());
    // Set only once an instance exists, so after a failed load a refresh with the same name tries
    // again.
    loadedModelName = name;
    modelObject = instance;
    modelRender = instance->GetComponentInChildren<Engine::Renderer>(true);
    RefreshModelMaterial();
    const int32_t layer = Engine::LayerMask::NameToLayer(renderLayerName);
    // A negative layer means the name is unknown; the instance then keeps the layers of its
    // prefab.
    if (layer >= 0) SetLayerRecursively(t, layer);
}

void ModelLoaderHelper::RefreshModelMaterial()
{
    // An empty or unknown material name changes nothing: the renderer keeps the material it has,
    // and the prefab's own is not restored.
    if (!enableMaterial || !modelObject || !modelRender || materialName.empty()) return;
    const auto it = materialDic.find(materialName);
    if (it != materialDic.end()) modelRender->SetSharedMaterial(it->second);
}
