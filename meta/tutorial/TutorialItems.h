#pragma once
// The registration interfaces of the objects a tutorial step points at. Each registers with the
// director under its key before its first frame and removes the key when destroyed.
// The Refs they answer are used at once, so the engine types come with them.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "meta/tutorial/TutorialConfigs.h"

namespace Corvane::Zandrel {

class ITutorialButtonItem {
public:
    virtual ~ITutorialButtonItem() = default;
    virtual ButtonConfig StepType() const = 0;
    // The node lifted into the overlay while the button is highlighted.
    virtual Engine::Ref<Engine::Transform> ViewNode() const = 0;
    virtual Engine::Ref<Engine::Transform> ButtonTransform() const = 0;
    // The camera of the canvas the button is drawn by.
    virtual Engine::Ref<Engine::Camera> CanvasCamera() const = 0;
    virtual bool ShouldSkip() const = 0;
};

class ITutorialDisplayObject {
public:
    virtual ~ITutorialDisplayObject() = default;
    virtual DisplayObjectConfig StepType() const = 0;
    virtual Engine::Ref<Engine::GameObject> ViewNode() const = 0;
};

class ITutorialMaskHollowObj {
public:
    virtual ~ITutorialMaskHollowObj() = default;
    virtual MaskHollowObjectConfig Type() const = 0;
    // The rectangle whose corners bound the hollow.
    virtual Engine::Ref<Engine::RectTransform> NodeTransform() const = 0;
    virtual Engine::Ref<Engine::Camera> CanvasCamera() const = 0;
};

class ITutorialModel {
public:
    virtual ~ITutorialModel() = default;
    virtual TutorialModelConfig Type() const = 0;
    // The 3D anchor the hint follows.
    virtual Engine::Ref<Engine::Transform> NodeTransform() const = 0;
    virtual Engine::Ref<Engine::Camera> RendererCamera() const = 0;
};

} // namespace Corvane::Zandrel
