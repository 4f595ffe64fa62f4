/*
 * Makes the render types and asset forms known to prefab files, then creates the render objects
 * from their prefab. Registration has to come before loading, because the prefab text refers to
 * types, materials and shaders by name. The level context is accepted but not read.
 */
#include "level/render/RenderScene.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "level/render/AmbientManager.h"
#include "level/render/AnimationComponents.h"
#include "level/render/GlobalShaderController.h"
#include "level/render/MaterialComponents.h"
#include "level/render/MotionComponents.h"
#include "level/render/RenderContent.h"
#include "level/render/RenderController.h"
#include "level/render/ScreenEffects.h"
#include "level/render/SkydomeRenderer.h"
#include "level/render/TemplateLightmapData.h"

namespace Corvane::Zandrel {

// Can be called without building the scene. A further render component that is named just in
// prefab files belongs in this list too.
void RegisterRenderComponents()
{
    // RenderContent also registers these forms during its static initialisation. The explicit call
    // makes this code depend on it, so a linker that takes just the needed objects from a static
    // library keeps it.
    RenderContent::RegisterForms();
    // Prefab files name these types only as text: asking for each type keeps its table in the
    // program, so that a file can use it.
    (void)RenderController::StaticType();
    (void)BendController::StaticType();
    (void)AmbientSetting::StaticType();
    (void)AmbientManager::StaticType();
    (void)TemplateLightmapData::StaticType();
    (void)GlobalShaderController::StaticType();
    (void)SkydomeRenderer::StaticType();
    (void)AmbientController::StaticType();
    (void)PostEffectBase::StaticType();
    (void)ScreenGrayEffect::StaticType();
    (void)DepthOfFiled::StaticType();
    (void)SprintEffectShaderModifier::StaticType();
    (void)AnimationEventCodeAction::StaticType();
    (void)AnimationParticlePlayer::StaticType();
    (void)AnimationPlayer::StaticType();
    (void)AnimatorStateSwitcher::StaticType();
    (void)AnimatorTriggerSequence::StaticType();
    (void)AnimatorStateController::StaticType();
    (void)AutoPlayAnimOnEnable::StaticType();
    (void)Rotate::StaticType();
    (void)Rotator::StaticType();
    (void)WiggleBall::StaticType();
    (void)FollowMoveControl::StaticType();
    (void)FollowBendTargetControl::StaticType();
    (void)MaterialColorTrigger::StaticType();
    (void)MaterialSetting::StaticType();
    (void)SlicedMesh::StaticType();
}

void BuildRenderScene(LevelContext& /*context*/)
{
    RegisterRenderComponents();
    // If the prefab cannot be loaded, no render object is created and the function returns without
    // a message of its own; the registration above still holds.
    if (auto render = Engine::Resources::LoadPrefab("Level/Render"))
        Engine::Object::Instantiate(render)->SetName("Render");
}

} // namespace Corvane::Zandrel
