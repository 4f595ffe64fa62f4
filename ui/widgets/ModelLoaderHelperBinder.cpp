/*
 * Passes two bound values on to the ModelLoaderHelper of the same object. Start finds the helper
 * and registers the bindings, whose targets are the ModelPath and ModelMaterialName properties;
 * their setters turn each value into text and hand it to the helper. OnDestroy removes the same
 * list of bindings from the data context.
 */
#include "ui/widgets/ModelLoaderHelperBinder.h"

#include <fmt/format.h>

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "ui/widgets/ModelLoaderHelper.h"

using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(ModelLoaderHelperBinder, Engine::Behaviour)
{
    setting("path", &ModelLoaderHelperBinder::path);
    setting("materialPath", &ModelLoaderHelperBinder::materialPath);
    setting("assetRootPath", &ModelLoaderHelperBinder::assetRootPath);
    prop(
        "ModelPath", [](const ModelLoaderHelperBinder&) { return Engine::Value(); },
        &ModelLoaderHelperBinder::SetModelPath);
    prop(
        "ModelMaterialName", [](const ModelLoaderHelperBinder&) { return Engine::Value(); },
        &ModelLoaderHelperBinder::SetModelMaterialName);
}

ModelLoaderHelperBinder::ModelLoaderHelperBinder(const ModelLoaderHelperBinder& other)
    : Engine::Cloneable<ModelLoaderHelperBinder, Engine::MonoBehaviour>(other), path(other.path),
      materialPath(other.materialPath), assetRootPath(other.assetRootPath)
{
}

void ModelLoaderHelperBinder::Start()
{
    // Has to come before the bindings are added, because both setters drop values while target is
    // null.
    target = gameObject().GetComponent<ModelLoaderHelper>();
    if (!target) {
        Engine::Debug::LogError("Require ModelLoaderHelper Component", this);
        return;
    }
    const Engine::Value self = BindingUtility::ObjectValue(*this);
    bindings.push_back(std::make_shared<Binding>(path, self, "ModelPath"));
    // The model binding is made in any case, the material binding only when a path for it is set.
    if (!materialPath.empty()) bindings.push_back(std::make_shared<Binding>(materialPath, self, "ModelMaterialName"));
    BindingUtility::AddBinding(bindings, transform(), dataContext);
}

void ModelLoaderHelperBinder::OnDestroy()
{
    BindingUtility::RemoveBinding(bindings, dataContext);
}

void ModelLoaderHelperBinder::SetModelPath(const Engine::Value& value)
{
    if (value.IsNull() || !target) return;
    const std::string text = value.ToString();
    if (text.empty()) return;
    // With the root "Models" the value "Car" becomes "Models/Car"; without a root the value is the
    // whole path.
    target->SetModelName(assetRootPath.empty() ? text : fmt::format("{0}/{1}", assetRootPath, text));
}

void ModelLoaderHelperBinder::SetModelMaterialName(const Engine::Value& value)
{
    // Unlike a null model path, which is ignored, null here is stored as an empty name, so the
    // helper applies no named material to the next model.
    if (target) target->SetMaterialName(value.IsNull() ? std::string() : value.ToString());
}
