/*
 * Installs the tutorial in the scenes through two registered builders. For the start scenes,
 * BuildDirector loads the script and the overlay prefab, reads the script against a live copy of
 * the overlay, and only then creates the camera and the director and wires them together. Any
 * failure before that point logs an error and leaves no overlay or director behind. For the level
 * scene, BuildLevelTriggers places the volume that reports the first run to whichever director is
 * current.
 */
#include "meta/tutorial/TutorialScenes.h"

#include "client/startup/StartupScenes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelScenes.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialAlphaRaycastImage.h"
#include "meta/tutorial/TutorialCombineAnimator.h"
#include "meta/tutorial/TutorialHintConfig.h"
#include "meta/tutorial/TutorialSceneObjects.h"
#include "meta/tutorial/TutorialScript.h"

namespace Corvane::Zandrel::TutorialScenes {

namespace {

// The overlay's camera: orthographic over the screen, so that its world units are screen pixels,
// as on the menu's overlay canvases.
Engine::Ref<Engine::Camera> EnsureCamera()
{
    // A camera found by name is returned as it is, without the setup below. An object of that name
    // without a camera does not count, and a new one is created.
    if (const auto existing = Engine::GameObject::Find(CameraName))
        if (auto camera = existing->GetComponent<Engine::Camera>()) return camera;
    auto go = Engine::GameObject::Create(CameraName);
    auto camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // Half the screen height, matched by the position at the screen's centre. On a 1920 x 1080
    // screen the size is 540 and the camera sits at (960, 540), which puts world (0, 0) in a
    // corner of the view.
    camera->SetOrthographicSize(h / 2.0f);
    go->transform().SetPosition(Engine::Vector3(w / 2.0f, h / 2.0f, -100.0f));
    const int32_t layer = Engine::LayerMask::NameToLayer(GameTutorialManager::TutorialLayer);
    if (layer >= 0) go->SetLayer(layer);
    Engine::Object::DontDestroyOnLoad(go);
    return camera;
}

// Gives the named mask a material object of its own, so the two masks do not share one. A missing
// node or component yields an empty reference, which the director then holds.
Engine::Ref<TutorialAlphaRaycastImage> Mask(Engine::Transform& overlay, const char* name, const char* material)
{
    const auto node = overlay.Find(name);
    auto mask =
        node ? node->gameObject().GetComponent<TutorialAlphaRaycastImage>() : Engine::Ref<TutorialAlphaRaycastImage>();
    if (mask) {
        auto shared = std::make_shared<Engine::Material>();
        shared->SetName(material);
        mask->SetMaterial(shared);
    }
    return mask;
}

} // namespace

void BuildDirector(const std::string& scriptPath)
{
    // Keeps a second run of the builder from making another director, since the first one survives
    // scene loads. One that is inactive or disabled does not count.
    if (const auto existing = GameTutorialManager::Instance(); existing && existing->isActiveAndEnabled()) return;
    const auto text = Engine::Resources::LoadText(scriptPath);
    const auto prefab = Engine::Resources::LoadPrefab(OverlayPrefab);
    if (!prefab) {
        Engine::Debug::LogError(std::string("Tutorial: no overlay prefab ") + OverlayPrefab + "; no tutorial");
        return;
    }
    if (!text) {
        Engine::Debug::LogError("Tutorial script " + scriptPath + ".json: missing; no tutorial");
        return;
    }
    // The copy must exist before the script is read: the script names overlay objects by path, and
    // its steps keep references to the objects found in this copy.
    auto overlay = Engine::Object::Instantiate(prefab);
    overlay->SetName("TutorialOverlay");
    std::string error;
    auto script = TutorialScript::Read(*text, scriptPath + ".json", &overlay->transform(), error);
    if (!script) {
        Engine::Debug::LogError(error + "; no tutorial");
        // Nothing else has been created yet, so removing the overlay undoes the whole attempt.
        Engine::Object::DestroyImmediate(overlay);
        return;
    }
    Engine::Object::DontDestroyOnLoad(overlay);
    const auto camera = EnsureCamera();

    auto go = Engine::GameObject::Create("GameTutorialManager");
    // The fields are filled after AddComponent returns, so code that runs inside that call sees
    // them unset.
    auto director = go->AddComponent<GameTutorialManager>();
    Engine::Transform& root = overlay->transform();
    director->tutorialStateConfig = std::move(*script);
    director->renderCamera = camera;
    director->canvas = root.gameObject().GetComponent<Engine::RectTransform>();
    // Children are looked up by name, so renaming one in the prefab leaves its field empty without
    // an error.
    director->buttonNode = root.Find("ButtonNode");
    if (const auto panel = root.Find("ImagePanel"))
        director->imagePanel = Engine::Ref<Engine::GameObject>(&panel->gameObject());
    if (const auto mask = root.Find("IgnoreTouchMask"))
        director->ignoreTouchMask = Engine::Ref<Engine::GameObject>(&mask->gameObject());
    director->circleHollowMask = Mask(root, "CircleHollowMask", "TutorialCircleHollow");
    director->rectangleHollowMask = Mask(root, "RectangleHollowMask", "TutorialRectangleHollow");
    Engine::Object::DontDestroyOnLoad(go);
}

void BuildLevelTriggers()
{
    // The first run's steering hint, a little way down the road.
    auto go = Engine::GameObject::Create("TutorialTrigger");
    // The position is the middle of the volume: 30 + 200 / 2 = 130, so it reaches from 30 to 230
    // along the road and contains the car's starting point at 80.
    go->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, FirstTriggerZ + FirstTriggerLength / 2.0f));
    auto box = go->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Engine::Vector3(20.0f, 10.0f, FirstTriggerLength));
    auto trigger = go->AddComponent<TutorialTrigger>();
    trigger->stageType = GuideStageConfig::FirstGame;
    // Entering the volume achieves the FirstGame stage; the step handed on with it is None.
    trigger->type = GuideStepConfig::None;
}

void RegisterTutorialScenes()
{
    // The lambda binds the script path, because a builder is called without arguments.
    AddStartSceneBuilder(BuilderName, [] { BuildDirector(TutorialScript::ResourcePath); });
    AddLevelSceneBuilder(BuilderName, BuildLevelTriggers);
}

} // namespace Corvane::Zandrel::TutorialScenes
