#include "level/screens/ScreensScene.h"

#include "databinding/PrefabTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Layout.h"
#include "level/flow/LevelContext.h"
#include "level/screens/GameSettlementViewModel.h"
#include "level/screens/ReviveViewModel.h"
#include "level/screens/StartGamePropViewModel.h"
#include "ui/localization/TextBinder.h"
#include "ui/localization/TextLocalize.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

#include <string>

namespace Corvane::Zandrel {

namespace {

constexpr const char* PrefabFolder = "UI/Level/";
// The toasts the screens show ("not enough" currency, an ad not ready, too few hearts).
constexpr const char* ToastsPrefab = "UI/MainMenu/Toasts";

// The component types the screens' files name.
void EnsureScreenTypes()
{
    Corvane::DataBinding::LinkPrefabTypes();
    (void)Engine::Type::Of<Corvane::DataBinding::TextBinder>();
    (void)Engine::Type::Of<TextLocalize>();
    (void)Engine::Type::Of<Engine::VerticalLayoutGroup>();
    (void)Engine::Type::Of<Engine::HorizontalLayoutGroup>();
    (void)Engine::Type::Of<ToastController>();
}

// The view file of the same name, put into the panel of that name on the HUD canvas.
void FillPanel(Engine::Transform& canvas, const char* name)
{
    Engine::Transform* panel = nullptr;
    for (int32_t i = 0; i < canvas.childCount() && !panel; ++i)
        if (canvas.GetChild(i).gameObject().name() == name) panel = &canvas.GetChild(i);
    const auto prefab = Engine::Resources::LoadPrefab(std::string(PrefabFolder) + name);
    if (!panel || !prefab) {
        Engine::Debug::LogError(std::string("Level scene: no screen ") + name);
        return;
    }
    Engine::Object::Instantiate(prefab, Engine::Ref<Engine::Transform>(panel), false)->SetName(prefab->name());
}

} // namespace

void BuildScreensScene(LevelContext& context)
{
    EnsureScreenTypes();
    // The start box's power-ups (the HUD's anchors find them when they start).
    Engine::GameObject::Create("StartGamePropViewModel")->AddComponent<StartGamePropViewModel>();
    Engine::GameObject::Create("ReviveViewModel")->AddComponent<ReviveViewModel>();
    Engine::GameObject::Create("GameSettlementViewModel")->AddComponent<GameSettlementViewModel>();
    Engine::Transform* canvas = context.hudCanvas.Get();
    if (!canvas) return;
    for (const char* name : {ScreenPanelsContainer::StartGamePropMessageBox, ScreenPanelsContainer::ReviveMenu,
                             ScreenPanelsContainer::SettlementMenu})
        FillPanel(*canvas, name);
    if (Engine::Object::FindObjectOfType<ToastController>()) return;
    if (const auto toasts = Engine::Resources::LoadPrefab(ToastsPrefab))
        Engine::Object::Instantiate(toasts, Engine::Ref<Engine::Transform>(canvas), false)->SetName("Toasts");
}

} // namespace Corvane::Zandrel
