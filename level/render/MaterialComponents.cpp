/*
 * Drives three independent components that change a renderer's property block, its material or a
 * generated mesh. The flash is armed by SetMaterial and advanced by Update, which writes through
 * Apply. The material choice is made once in Awake from the current quality level. The bar
 * rebuilds its whole mesh in CreateSlicedMesh whenever one of its size setters runs.
 */
#include "level/render/MaterialComponents.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "level/render/GraphicQualityManager.h"

#include <cmath>

ZANDREL_REFLECT(MaterialColorTrigger, Engine::MonoBehaviour)
{
    setting("propertyRange", &MaterialColorTrigger::propertyRange);
    setting("duration", &MaterialColorTrigger::duration);
    setting("totalDuration", &MaterialColorTrigger::totalDuration);
    setting("shaderProperty", &MaterialColorTrigger::shaderProperty);
}

ZANDREL_REFLECT_STRUCT(MaterialSetting::Config)
{
    setting("value", &MaterialSetting::Config::value);
    setting("material", &MaterialSetting::Config::material);
}

ZANDREL_REFLECT(MaterialSetting, Engine::MonoBehaviour)
{
    setting("currentRenderer", &MaterialSetting::currentRenderer);
    setting("configs", &MaterialSetting::configs);
    setting("autoApply", &MaterialSetting::autoApply);
}

ZANDREL_REFLECT(SlicedMesh, Engine::MonoBehaviour)
{
    setting("maxWidth", &SlicedMesh::maxWidth);
    setting("Border", &SlicedMesh::Border, &SlicedMesh::SetBorder);
    setting("Width", &SlicedMesh::Width, &SlicedMesh::SetWidth);
    setting("Height", &SlicedMesh::Height, &SlicedMesh::SetHeight);
    setting("Margin", &SlicedMesh::Margin, &SlicedMesh::SetMargin);
}

// Flash.

void MaterialColorTrigger::Start()
{
    // A range of 0 to 1 over 2 seconds gives 0.5 per second, so there and back takes 4. A duration
    // of zero or less gives speed 0, and the value rests at the low end. Later changes to the
    // settings do not alter the speed.
    speed = duration > 0.0f ? (propertyRange.y - propertyRange.x) / duration : 0.0f;
}

void MaterialColorTrigger::InitMeshRenderer(const Engine::Ref<Engine::Renderer>& renderer)
{
    meshRenderer = renderer;
}

// Only arms the flash; the first write comes in Update. Calling it during a flash restarts the
// timer but keeps the current value and direction.
void MaterialColorTrigger::SetMaterial(bool stopAfterTotal)
{
    currentSpecialState = true;
    timer = totalDuration;
    autoStop = stopAfterTotal;
}

void MaterialColorTrigger::Apply()
{
    if (meshRenderer) meshRenderer->SetPropertyBlock(block);
}

void MaterialColorTrigger::ResetMaterial()
{
    currentValue = 0.0f;
    currentSpecialState = false;
    // Writes 0 rather than the low end of the range, and 0 is also what Update takes as the sign
    // of a fresh start.
    block.SetFloat(shaderProperty, 0.0f);
    Apply();
}

// Leaves currentValue and the running state alone, so a flash in progress overwrites this value at
// its next Update.
void MaterialColorTrigger::SetSpecialMaterial(float value)
{
    block.SetFloat(shaderProperty, value);
    Apply();
}

void MaterialColorTrigger::Update()
{
    if (!currentSpecialState) return;
    const float dt = Engine::Time::deltaTime();
    if (autoStop) {
        timer -= dt;
        if (timer < 0.0f) {
            ResetMaterial();
            return;
        }
    }
    const float low = propertyRange.x;
    const float high = propertyRange.y;
    if (currentValue == 0.0f) currentValue = low;
    // The direction turns only after an end is reached, so the value can overshoot by up to one
    // step. With range 0 to 1, speed 1 and frames of 0.3 seconds it goes 0.3, 0.6, 0.9, 1.2, then
    // back to 0.9.
    if (currentValue >= high)
        add = false;
    else if (currentValue <= low)
        add = true;
    currentValue += speed * dt * (add ? 1.0f : -1.0f);
    block.SetFloat(shaderProperty, currentValue);
    Apply();
}

// Material per quality.

void MaterialSetting::SetSetting(QualityLevel setting)
{
    for (const auto& config : configs) {
        if (config.value != setting) continue;
        if (currentRenderer) currentRenderer->SetSharedMaterial(config.material);
        return;
    }
}

void MaterialSetting::Awake()
{
    // Reads the level once; a later quality change reaches this renderer only if SetSetting is
    // called again.
    if (autoApply) GraphicQualityManager::SetQuality(this);
}

// Three-slice bar.

void SlicedMesh::SetBorder(float v)
{
    _b = v;
    CreateSlicedMesh();
}

void SlicedMesh::SetWidth(float v)
{
    _w = v;
    CreateSlicedMesh();
}

void SlicedMesh::SetHeight(float v)
{
    _h = v;
    CreateSlicedMesh();
}

void SlicedMesh::SetMargin(float v)
{
    _m = v;
    CreateSlicedMesh();
}

void SlicedMesh::SetFillAmount(float v)
{
    if (v == fillAmount) return;
    fillAmount = v;
    // With maxWidth 4, an amount of 0.5 gives width 2; SetWidth does the rebuild.
    SetWidth(maxWidth * v);
}

void SlicedMesh::Awake()
{
    CreateSlicedMesh();
}

void SlicedMesh::CreateSlicedMesh()
{
    // The mesh is created and given to the filter once; later rebuilds refill the same object.
    if (!mesh) {
        mesh = std::make_shared<Engine::Mesh>("SlicedMesh");
        if (auto filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    }
    float a = _b;
    // Ends that would overlap shrink to half the width each. Border 0.1 and width 1 put the
    // columns at 0, 0.1, 0.9 and 1; width 0.1 puts them at 0, 0.05, 0.05 and 0.1, leaving no
    // middle.
    if (std::fabs(_w) < 2.0f * _b) a = std::fabs(_w) / 2.0f;
    // A negative width grows the bar to the left, so the end width must change sign too: width -1
    // gives 0, -0.1, -0.9 and -1.
    if (_w <= 0.0f) a = -a;
    const float w = _w;
    const float h = _h;
    const float m = _m;
    mesh->Clear();
    mesh->SetVertices({{0, 0, 0}, {a, 0, 0}, {w - a, 0, 0}, {w, 0, 0}, {0, h, 0}, {a, h, 0}, {w - a, h, 0}, {w, h, 0}});
    // The texture is cut by margin, not by border: 0.4 cuts it at 0.4 and 0.6, however wide the
    // ends are.
    mesh->SetUV({{0, 0}, {m, 0}, {1 - m, 0}, {1, 0}, {0, 1}, {m, 1}, {1 - m, 1}, {1, 1}});
    // Vertices 0 to 3 form the row at y 0 and 4 to 7 the row at height h; each slice takes two
    // triangles, the first being 0, 4, 5 and 0, 5, 1.
    mesh->SetTriangles({0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3});
    ++buildCount;
}
