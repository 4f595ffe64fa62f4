/*
 * Awake finds or adds the CanvasRenderer that OnEnable fills and OnDisable empties. The mesh and
 * material fields are read only on enable, so assigning another one takes effect at the next
 * enable.
 */
#include "databinding/widgets/UIMeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Canvas.h"

ZANDREL_REFLECT(UIMeshRenderer, Engine::Behaviour)
{
    setting("scale", &UIMeshRenderer::scale);
}

void UIMeshRenderer::Awake()
{
    canvasRenderer = GetComponent<Engine::CanvasRenderer>();
    if (!canvasRenderer) canvasRenderer = gameObject().AddComponent<Engine::CanvasRenderer>();
}

void UIMeshRenderer::OnEnable()
{
    if (!canvasRenderer) return;
    // Cleared before the checks, so a missing mesh or material leaves the renderer empty.
    canvasRenderer->Clear();
    if (!mesh) {
        Engine::Debug::LogWarning("Mesh is null.", this);
        return;
    }
    if (!material) {
        Engine::Debug::LogWarning("Material is null.", this);
        return;
    }
    canvasRenderer->SetMaterial(material);
    canvasRenderer->SetMesh(mesh);
}

void UIMeshRenderer::OnDisable()
{
    if (canvasRenderer) canvasRenderer->Clear();
}
